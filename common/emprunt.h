// An object of type T lent to one scope and taken back on every path out,
// from a store kept between scopes: one object per depth of nested scopes
// (the lender's caller may borrow again), so that the buffers T holds keep
// their room from one use to the next and a hot path allocates nothing once
// they have grown. What T holds on lending is what the last borrower left.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kv {

template <class T>
class Emprunt {
 public:
  Emprunt() {
    std::vector<std::unique_ptr<T>>& r = Reserve();
    if (Profondeur() == r.size()) r.push_back(std::make_unique<T>());
    objet_ = r[Profondeur()++].get();
  }
  ~Emprunt() { --Profondeur(); }
  Emprunt(const Emprunt&) = delete;
  Emprunt& operator=(const Emprunt&) = delete;
  T& operator*() const noexcept { return *objet_; }
  T* operator->() const noexcept { return objet_; }

 private:
  static std::vector<std::unique_ptr<T>>& Reserve() {
    static std::vector<std::unique_ptr<T>> r;
    return r;
  }
  static std::size_t& Profondeur() {
    static std::size_t p = 0;
    return p;
  }
  T* objet_;
};

}  // namespace kv
