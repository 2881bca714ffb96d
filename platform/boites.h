// Message boxes. One service for the whole process: in the program a
// task-modal box that gives the keyboard focus back to where it was; without a
// screen (tests, outside programs) a log and scripted answers.
//
// Headless mode: when the environment variable KV_BOITES names a file, no box
// is shown. Each box is appended to that file as one UTF-8 line
//   caption<TAB>text<TAB>buttons
// (line breaks written as the two characters \n, tabs as \t; buttons "ok",
// "okannuler", "ouinon" or "ouinonannuler") and is answered by the next word of
// KV_REPONSES (comma-separated "oui", "non", "annuler", "ok"), or by its
// default button when the words have run out or the word names a button the
// box does not have.
//
// In-process tests use EnregistreurBoites instead, which takes precedence over
// KV_BOITES while it exists.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kvp {

// Style flags, with the values of the original interface.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_TYPEMASK = 0x000F;
inline constexpr unsigned MB_ICONHAND = 0x0010;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONASTERISK = 0x0040;
inline constexpr unsigned MB_ICONMASK = 0x00F0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
inline constexpr unsigned MB_DEFMASK = 0x0F00;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a box (texts in Windows-1252 bytes; CR LF, CR or LF break a line) and
// returns the button chosen. Never throws. Button sets other than the four
// above are shown with OK alone.
int MontreBoite(std::string_view texte, std::string_view titre, unsigned style);

// The answer a box of this style gives by its default button.
int ReponseParDefaut(unsigned style);

// A box as the recorder saw it.
struct BoiteEnregistree {
  std::string titre;  // Windows-1252, as passed
  std::string texte;
  unsigned style;
  int reponse;
};

// While an object of this type lives, boxes are recorded instead of shown and
// answered from its script (then by their default button). The newest one
// records; destroying it gives the recording back to the previous one.
class EnregistreurBoites {
 public:
  explicit EnregistreurBoites(std::deque<int> reponses = {});
  ~EnregistreurBoites();
  EnregistreurBoites(const EnregistreurBoites&) = delete;
  EnregistreurBoites& operator=(const EnregistreurBoites&) = delete;

  // Appends answers to the script.
  void Repond(int reponse) { reponses_.push_back(reponse); }
  const std::vector<BoiteEnregistree>& Boites() const { return boites_; }
  void Efface() { boites_.clear(); }

 private:
  friend int MontreBoite(std::string_view, std::string_view, unsigned);
  std::deque<int> reponses_;
  std::vector<BoiteEnregistree> boites_;
  EnregistreurBoites* precedent_;
};

}  // namespace kvp
