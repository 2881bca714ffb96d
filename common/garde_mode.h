// Guard of a library-wide mode flag: sets it for one scope and gives back the
// value it had on every path out (a return or an exception).
#pragma once

namespace kv {

template <class T>
class GardeMode {
 public:
  GardeMode(T& mode, T pendant) : mode_(mode), avant_(mode) { mode_ = pendant; }
  ~GardeMode() { mode_ = avant_; }
  GardeMode(const GardeMode&) = delete;
  GardeMode& operator=(const GardeMode&) = delete;

 private:
  T& mode_;
  T avant_;
};

}  // namespace kv
