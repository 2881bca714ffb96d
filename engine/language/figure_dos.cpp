// Reader of old binary figure files: fields read one by one from the bytes of
// the file, every count and index checked against the record's tables.
#include <fstream>
#include <iterator>
#include <vector>

#include "language/figure_dos.h"
#include "platform/son.h"
#include "common/utilitaires.h"

namespace kv {

// Turns the bytes of an old figure file into a FigureDos record that the conversion can follow by
// index. LitFigureDos loads the file and reports the outcome through the two flags below;
// DecodeFigureDos does the work on memory alone. LitCorps reads the sections in file order through
// a Lecteur, then VerifieIndex checks the references, and the updates for versions before 12, 13
// and 15 run in that order. The updates follow indexes without checking most of them again, so
// they must stay after VerifieIndex. A short file or a broken limit throws Endommage, which
// DecodeFigureDos catches.
uint8_t FigureDosRefusee = 0;
uint8_t EchecLectureFichier = 0;

FigureDos* NouvelleFigureDos() { return new FigureDos{}; }
void LibereFigureDos(FigureDos* dos) { delete dos; }

namespace {

// A file that ends early or breaks a capacity.
struct Endommage {};

// Forward cursor over bytes it does not own, which must outlive it. position_ never passes
// taille_, so the subtraction in Saute cannot wrap; a read beyond the end throws Endommage.
class Lecteur {
 public:
  Lecteur(const uint8_t* o, std::size_t n) : octets_(o), taille_(n) {}
  uint8_t Octet() {
    if (position_ >= taille_) throw Endommage{};
    return octets_[position_++];
  }
  uint16_t Mot() {
    // The low byte comes first: 0x81 then 0x04 gives 0x0481, or 1153. It is read in its own
    // statement because the operands of | have no fixed evaluation order.
    const uint8_t bas = Octet();
    return uint16_t(bas | Octet() << 8);
  }
  Reel Reel6() {
    // Moving first lets Saute check that six bytes remain; the number is then read from behind the
    // cursor.
    Saute(6);
    return DepuisOctets(octets_ + position_ - 6);
  }
  void Saute(std::size_t n) {
    if (n > taille_ - position_) throw Endommage{};
    position_ += n;
  }
  // A counted text of at most 'max' characters.
  template <std::size_t N>
  void Texte(ChaineFixe<N>& t, std::size_t max = N) {
    const uint8_t n = Octet();
    if (n > max) throw Endommage{};
    Saute(n);
    t = std::string_view(reinterpret_cast<const char*>(octets_ + position_ - n), n);
  }

 private:
  const uint8_t* octets_;
  std::size_t taille_;
  std::size_t position_ = 0;
};

void Verifie(bool condition) {
  if (!condition) throw Endommage{};
}

bool EstPolygone(uint8_t g) { return g >= 131 && g <= 133; }
bool EstCourbeOuCercle(uint8_t g) { return (g >= 141 && g <= 155) || (g >= 161 && g <= 177); }

void LitObjet(Lecteur& l, FigureDos& dos, ObjetDos& o) {
  const uint8_t v = dos.Version;
  o.NombreValeurs = l.Octet();
  for (int k = 1; k <= 8; ++k) o.Antecedents[k] = l.Octet();
  o.GenreDos = l.Octet();
  o.PremiereValeur = l.Mot();
  l.Saute(2);
  if (v >= 17) l.Saute(1);
  o.NumeroFormule = v >= 5 ? l.Octet() : 0;
  o.AvecStyle = l.Octet();
  // Both name bytes are present in the file whatever n is, so both are read and n then tells how
  // many to keep.
  const uint8_t n = l.Octet();
  Verifie(n <= 2);
  const char c1 = char(l.Octet()), c2 = char(l.Octet());
  const char nom[2] = {c1, c2};
  o.Nom = std::string_view(nom, n);
  l.Saute(1);
  // Colour and appearance take their two bytes even in an object without style, so they are read
  // first and replaced by 0 afterwards.
  const uint8_t couleur = l.Octet(), aspect = l.Octet();
  o.Couleur = o.AvecStyle ? couleur : 0;
  o.Aspect = o.AvecStyle ? char(aspect) : 0;
  if (!EstPolygone(o.GenreDos)) return;
  const bool sommets = o.GenreDos == 131;
  // Kinds 132 and 133 store a vertex count only when antecedent 3 is 0. Otherwise that antecedent
  // gives the count and no further byte belongs to the object.
  if (!sommets && o.Antecedents[3] != 0) return;
  // For these kinds PremiereValeur is the number of a vertex list, from 1 to 10, and not an index
  // into Valeurs.
  Verifie(o.PremiereValeur >= 1 && o.PremiereValeur <= MaxListesSommetsDos);
  ListeSommetsDos& liste = dos.ListesSommets[o.PremiereValeur];
  liste.Nombre = l.Octet();
  Verifie(liste.Nombre <= MaxSommetsDos);
  if (sommets)
    for (int k = 1; k <= liste.Nombre; ++k) liste.Sommets[k] = l.Octet();
}

void LitCourbe(Lecteur& l, uint8_t v, CourbeDos& c) {
  c.NombrePoints = l.Octet();
  const uint8_t b = l.Octet();
  if (v <= 7) {
    l.Saute(1094);
  } else if (v <= 13) {
    const uint8_t marque = l.Octet();
    if (marque == 0x8D) {
      const uint8_t n = l.Octet();
      // The skipped block is b + 1 records of 13 bytes and n more bytes: b = 1 and n = 4 skip 30.
      l.Saute(std::size_t(b + 1) * 13 + n);
    } else if (marque == 0x8E) {
      c.Debut = l.Reel6();
      c.Fin = l.Reel6();
    }
  } else {
    c.Debut = l.Reel6();
    c.Fin = l.Reel6();
  }
}

// Members of key-bound commands that name objects, by type: the first byte
// of the list and the member count (0 when the type names none).
void MembresCommande(const CommandeDos& c, int& premier, int& nombre) {
  // Octets holds the key at 0, the type at 1 and, for the types below, the member count at 2.
  const uint8_t* o = c.Octets;
  premier = 0;
  nombre = 0;
  switch (o[1]) {
    // The limits keep the lists inside the 34 bytes. With 15 members, type 0 uses bytes 4 to 18
    // for them and leaves 19 to 33 for their appearances, which MetAJourAspects reads.
    case 0: premier = 4, nombre = o[2]; Verifie(nombre <= 15); break;
    case 2: premier = 3, nombre = o[2]; Verifie(nombre <= 31); break;
    case 7: premier = 4, nombre = o[2]; Verifie(nombre <= 30); break;
    default: break;
  }
}

// Every index that the updates and the conversion follow stays in its table.
void VerifieIndex(const FigureDos& dos) {
  for (int i = 1; i <= dos.DernierObjet; ++i) {
    const ObjetDos& o = dos.Objets[i];
    const uint8_t g = o.GenreDos;
    if (g == 249) Verifie(o.NumeroFormule >= 1 && o.NumeroFormule <= MaxFormulesCourtesDos);
    if (g == 200 || g == 250)
      Verifie(o.NumeroFormule >= 1 && o.NumeroFormule <= MaxFormulesLonguesDos);
    if (g >= 141 && g <= 143) {
      Verifie(o.PremiereValeur >= 1 && o.PremiereValeur <= MaxCourbesDos);
    } else if (!EstPolygone(g) && o.NombreValeurs > 0) {
      // A first value of 1149 with two values ends at 1150 and passes; with three it would reach
      // 1151, where DecodeFigureDos puts the default frame.
      Verifie(o.PremiereValeur >= 1 &&
              o.PremiereValeur + o.NombreValeurs - 1 <= CapaciteValeursDos);
    }
  }
  for (int k = 1; k <= dos.NombreCommandes; ++k) {
    int premier, nombre;
    MembresCommande(dos.Commandes[k], premier, nombre);
    for (int j = 0; j < nombre; ++j) {
      const uint8_t m = dos.Commandes[k].Octets[premier + j];
      // 252 and 253 are accepted above DernierObjet because they name the axes that
      // DecodeFigureDos fills in later.
      Verifie(m <= dos.DernierObjet || m == 252 || m == 253);
    }
  }
}

// Files older than version 12 kept the appearance of the members of a
// "show" command in the command.
void MetAJourAspects(FigureDos& dos) {
  // Member j of a type 0 command is byte 3 + j and its appearance byte 18 + j. The first pass
  // gives those letters to the objects.
  for (int k = 1; k <= dos.NombreCommandes; ++k) {
    uint8_t* c = dos.Commandes[k].Octets;
    if (c[1] != 0) continue;
    for (int j = 1; j <= c[2]; ++j) dos.Objets[c[3 + j]].Aspect = char(c[18 + j]);
  }
  for (int i = 1; i <= dos.DernierObjet; ++i)
    if (EstCourbeOuCercle(dos.Objets[i].GenreDos) && dos.Objets[i].Aspect == 'T')
      dos.Objets[i].Aspect = 'c';
  // This pass comes after the change of 'T' to 'c', so the letters written back into the commands
  // are the updated ones.
  for (int k = 1; k <= dos.NombreCommandes; ++k) {
    uint8_t* c = dos.Commandes[k].Octets;
    if (c[1] != 0) continue;
    const int n = c[2];
    for (int j = 1; j <= n; ++j) c[18 + j] = uint8_t(dos.Objets[c[3 + j]].Aspect);
    // c[3] tells how many leading members keep their letter, the rest getting 'N'. With n = 5, a
    // value of 2 marks members 3 to 5, 255 marks them all, and 5 or more marks none.
    const int debut = c[3] == 255 ? 1 : c[3] < n ? c[3] + 1 : n + 1;
    for (int j = debut; j <= n; ++j) dos.Objets[c[3 + j]].Aspect = 'N';
  }
}

// Files older than version 13: free integers get a fourth value, the place
// of their value within their interval.
void InsereQuatriemesValeurs(FigureDos& dos) {
  for (int i = 1; i <= dos.DernierObjet; ++i) {
    const uint8_t g = dos.Objets[i].GenreDos;
    if (g != 227 && g != 253) continue;
    const int w = dos.Objets[i].PremiereValeur;
    // The new value goes to w + 3 and lengthens the table by one, so both the place and the total
    // must stay within 1150.
    Verifie(w >= 1 && w + 3 <= CapaciteValeursDos && dos.NombreValeurs < CapaciteValeursDos);
    const Reel a = dos.Valeurs[w], b = dos.Valeurs[w + 1], c = dos.Valeurs[w + 2];
    // Values stored after w move up by one, so the first indexes beyond w follow. Polygons and
    // curves are left out because their PremiereValeur numbers a list or a curve record.
    for (int j = 1; j <= dos.DernierObjet; ++j) {
      ObjetDos& o = dos.Objets[j];
      if (o.NombreValeurs >= 1 && o.PremiereValeur > w && !EstPolygone(o.GenreDos) &&
          !(o.GenreDos >= 141 && o.GenreDos <= 143))
        ++o.PremiereValeur;
    }
    ++dos.NombreValeurs;
    // Copying from the end downwards keeps a value from being overwritten before it has moved.
    for (int k = dos.NombreValeurs; k > w + 3; --k) dos.Valeurs[k] = dos.Valeurs[k - 1];
    // An empty interval leaves the value at its start.
    dos.Valeurs[w + 3] = c == b ? Reel(0) : (a - b) / (c - b);
  }
}

// Files older than version 15: kinds merged, antecedents moved.
void RenumeroteGenres(FigureDos& dos) {
  for (int i = 1; i <= dos.DernierObjet; ++i) {
    ObjetDos& o = dos.Objets[i];
    uint8_t* a = o.Antecedents;
    // The switch looks at the stored kind once, so a renumbered object is not caught by a second
    // case. The 255 written here tells the conversion that an antecedent is absent or takes its
    // default meaning.
    switch (o.GenreDos) {
      case 4: o.GenreDos = 3, a[2] = 255; break;
      case 10: a[3] = uint8_t(255 - a[3]); break;
      case 22: o.GenreDos = 21, a[4] = 255; break;
      // The order matters: a[2] is copied before it is overwritten. Antecedents 5 and 7 become 5,
      // 255, 7, 255, which the conversion reads as two lines given by name.
      case 23: o.GenreDos = 21, a[3] = a[2], a[2] = 255, a[4] = 255; break;
      case 28: o.GenreDos = 26, a[3] = a[2], a[2] = 255; break;
      case 29: o.GenreDos = 27, a[3] = a[2], a[2] = 255; break;
      case 33: o.GenreDos = 32, a[4] = a[3], a[3] = a[2], a[2] = 255; break;
      case 45: o.GenreDos = 44, a[3] = 255; break;
      case 47: o.GenreDos = 46, a[3] = 255; break;
      case 55: o.GenreDos = 53, a[4] = 255; break;
      case 64: o.GenreDos = 63, a[2] = 255; break;
      case 104: o.GenreDos = 103, a[3] = a[2], a[2] = 255; break;
      case 107: o.GenreDos = 106, a[3] = a[2], a[2] = 255; break;
      case 108: a[4] = 255; break;
      case 109: a[4] = 254; break;
      case 122: o.GenreDos = 121, a[3] = a[2], a[2] = 255; break;
      case 166: o.GenreDos = 165, a[3] = 255; break;
      case 181: o.GenreDos = 182, a[2] = 255; break;
      case 185: o.GenreDos = 184, a[3] = 255; break;
      case 208: o.GenreDos = 207, a[2] = 255; break;
      case 225: o.GenreDos = 221, a[3] = 255; break;
      default: break;
    }
  }
}

void LitCorps(Lecteur& l, FigureDos& dos, uint8_t marquageTouches) {
  const uint8_t v = dos.Version;
  dos.DernierObjet = l.Octet();
  Verifie(dos.DernierObjet <= DernierObjetDos);
  dos.NombreValeurs = l.Mot();
  Verifie(dos.NombreValeurs <= CapaciteValeursDos);
  dos.FacteurZoom = l.Reel6();
  l.Saute(6);
  dos.DecalageX = l.Reel6() - Reel(160);
  dos.DecalageY = l.Reel6() - Reel(100);
  dos.NomsPointsAffiches = l.Octet();
  dos.AffichageRepere = l.Octet();
  l.Saute(v >= 12 ? 2 : 1);

  // The loop starts at 0, so DernierObjet + 1 records are read; the name, kind and value index of
  // record 0 are replaced later by those of the origin.
  for (int i = 0; i <= dos.DernierObjet; ++i) LitObjet(l, dos, dos.Objets[i]);
  for (int k = 1; k <= dos.NombreValeurs; ++k) dos.Valeurs[k] = l.Reel6();
  l.Texte(dos.Commentaires[0]);
  l.Texte(dos.Commentaires[1]);
  dos.NombreCommandes = l.Octet();
  Verifie(dos.NombreCommandes <= MaxCommandesDos);
  for (int k = 1; k <= dos.NombreCommandes; ++k)
    for (uint8_t& o : dos.Commandes[k].Octets) o = l.Octet();
  if (v >= 16) l.Saute(dos.NombreCommandes);
  l.Texte(dos.Commentaires[2]);
  // The sections from here on depend on the version. Those that are not kept must still be skipped
  // at their exact length, or the following reads would start at the wrong byte.
  if (v >= 3) {
    dos.NombreCourbes = l.Octet();
    Verifie(dos.NombreCourbes <= MaxCourbesDos);
    for (int k = 1; k <= dos.NombreCourbes; ++k) LitCourbe(l, v, dos.Courbes[k]);
  }
  if (v >= 4) l.Saute(dos.DernierObjet);
  if (v >= 6) {
    dos.NombreFormulesLongues = l.Octet();
    Verifie(dos.NombreFormulesLongues <= MaxFormulesLonguesDos);
    for (int k = 1; k <= dos.NombreFormulesLongues; ++k) {
      // Two lengths precede two texts: the first text is skipped and the second kept, its 33
      // characters at most filling the fixed string.
      const uint8_t c1 = l.Octet(), c2 = l.Octet();
      Verifie(c1 <= 50 && c2 <= 33);
      l.Saute(c1);
      for (int j = 0; j < c2; ++j) dos.FormulesLongues[k].texte[j] = char(l.Octet());
      dos.FormulesLongues[k].longueur = c2;
    }
  }
  if (v >= 7) {
    dos.NombreFormulesCourtes = l.Octet();
    Verifie(dos.NombreFormulesCourtes <= MaxFormulesCourtesDos);
    for (int k = 1; k <= dos.NombreFormulesCourtes; ++k) l.Texte(dos.FormulesCourtes[k]);
  }
  if (v >= 10 && l.Octet() != 0) l.Saute(32);
  if (v >= 10 && v <= 15 && marquageTouches != 0) l.Saute(2);
  if (v == 16) l.Saute(1);
}

}  // namespace

LectureDos DecodeFigureDos(FigureDos& dos, const uint8_t* octets, std::size_t taille) {
  dos = FigureDos{};
  try {
    Lecteur l(octets, taille);
    dos.Version = l.Octet();
    // This header byte exists in versions 10 to 15 only; LitCorps needs it at the end of the body
    // to know whether two more bytes follow.
    const uint8_t marquageTouches = dos.Version >= 10 && dos.Version <= 15 ? l.Octet() : 0;
    if (dos.Version >= 18) return LectureDos::Refusee;
    LitCorps(l, dos, marquageTouches);
    VerifieIndex(dos);
    if (dos.Version < 12) MetAJourAspects(dos);
    if (dos.Version < 13) InsereQuatriemesValeurs(dos);
    if (dos.Version < 15) RenumeroteGenres(dos);
  } catch (const Endommage&) {
    return LectureDos::Endommagee;
  }
  // The origin and axes of the default frame, which antecedents 0, 252 and
  // 253 name.
  const struct {
    int objet;
    const char* nom;
    uint8_t genre;
    uint16_t valeur;
  } repere[] = {{0, "o", 11, 1151}, {252, "ox", 108, 1153}, {253, "oy", 108, 1157}};
  for (const auto& r : repere) {
    dos.Objets[r.objet].Nom = r.nom;
    dos.Objets[r.objet].GenreDos = r.genre;
    dos.Objets[r.objet].PremiereValeur = r.valeur;
  }
  // Written after the updates, whose value shifts stay below 1151. The origin takes the first two
  // numbers, ox the next four (0, 0, 1, 0) and oy the last four (0, 0, 0, 1).
  const double axes[10] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int k = 0; k < 10; ++k) dos.Valeurs[1151 + k] = Reel(axes[k]);
  return LectureDos::Lue;
}

void LitFigureDos(FigureDos& dos, const std::string& nom) {
  // The whole path is used: cut to the 80 characters of DOS days, a longer
  // path would name another file or none.
  std::ifstream fichier(CheminFichier(nom), std::ios::binary);
  if (!fichier) {
    EchecLectureFichier = 1;
    kvp::Bip(0);
    return;
  }
  const std::vector<uint8_t> octets{std::istreambuf_iterator<char>(fichier),
                                    std::istreambuf_iterator<char>()};
  const bool lu = !fichier.bad();
  fichier.close();
  const LectureDos r = lu ? DecodeFigureDos(dos, octets.data(), octets.size())
                          : LectureDos::Endommagee;
  // Both flags are rewritten from the outcome, so a successful read clears what an earlier file
  // left.
  EchecLectureFichier = r == LectureDos::Endommagee;
  FigureDosRefusee = r == LectureDos::Refusee;
  // A damaged file is refused with the same words as a file of a later
  // version, but leaves no marker name.
  if (r != LectureDos::Lue)
    BoiteMessageStyle("Ce n'est pas une figure Korveli Dos !", " Erreur !",
                      kvp::MB_OK | kvp::MB_ICONEXCLAMATION);
}

}  // namespace kv
