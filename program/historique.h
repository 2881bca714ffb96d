// The history window: the sentence of each object in turn while the engine
// replays the construction step by step. "Ok" asks its figure window for the
// next step (or to close at the last object), "Annuler" abandons the replay.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

class QPushButton;
class QScrollBar;

namespace kvprog {

class VueEnregistree;

class TFenetreHistorique : public QWidget {
 public:
  // `gauche`: the owner's left edge on the screen.
  TFenetreHistorique(QWidget* parent, uintptr_t proprietaire, int gauche, const std::string& phrase, bool dernier);
  ~TFenetreHistorique() override;
  TFenetreHistorique(const TFenetreHistorique&) = delete;
  TFenetreHistorique& operator=(const TFenetreHistorique&) = delete;

  // The next step of the replay.
  void MetAJourHistorique(const std::string& phrase, bool dernier);

  uintptr_t Poignee() const { return poignee_; }
  bool EstDernier() const { return dernier_; }
  const std::string& PhraseAffichee() const { return phrase_; }
  // Colour index of the sentence: 4 (red) when it tells of a forbidden
  // access, else 1 (blue).
  int CouleurPhrase() const;

 protected:
  bool event(QEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  void PrepareImageHistorique();
  void Place();

  uintptr_t poignee_ = 0;
  uintptr_t proprietaire_ = 0;
  std::string phrase_;
  bool dernier_ = false;
  int largeurPhrase_ = 120;
  int hautBoutons_ = 0;
  VueEnregistree* vue_ = nullptr;
  QScrollBar* barre_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* annuler_ = nullptr;
};

}  // namespace kvprog
