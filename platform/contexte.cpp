/*
 * Keeps drawing objects in a registry of handles, and gives each context a state of selected
 * objects, colours, mapping and clip. A state or drawing call hands Note a closure that repeats
 * it, so that a recording can be played on another context. Drawing then maps logical points to
 * device pixels, builds an outline, and passes it to the Peint functions, the fill before the
 * stroke. Selection shares ownership of an object, so deleting its handle does not disturb a
 * context that holds it. Outlines are built in one reused buffer, appareil_, which must not be
 * refilled while it is being painted.
 */
#include "platform/contexte.h"

#include <QFontMetricsF>

#include <algorithm>
#include <climits>
#include <map>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_map>

#include "platform/cp1252.h"
#include "platform/poignees.h"
#include "platform/polices.h"
#include "platform/texte.h"

namespace kvp {

// Objects and contexts draw from the same counter, which starts at 0x101. Handles are not handed
// out again, so a stale one finds nothing instead of a newer object, and 0 stays free to mean
// none.
uintptr_t NouvellePoignee() {
  static uintptr_t suivante = 0x100;
  return ++suivante;
}

// ---- Drawing objects ------------------------------------------------------

struct ObjetGdi {
  // Tells which one of the three descriptions below is meaningful; the other two keep their
  // initial values.
  GenreObjet genre = GenreObjet::Aucun;
  DescriptionPlume plume;
  DescriptionBrosse brosse;
  DescriptionPolice police;
  bool stock = false;
  // Stored in the object so that a selection can report the previous handle without a search, even
  // if that handle has since been deleted.
  uintptr_t poignee = 0;
};

namespace {

using Registre = std::unordered_map<uintptr_t, std::shared_ptr<const ObjetGdi>>;

// The registry is one owner among others: an object removed from here lives on while a context or
// a recording holds it.
Registre& Objets() {
  static Registre r;
  return r;
}

// Entries of deleted objects, kept for new ones: a painter creates and
// deletes a pen or a brush for every object it paints, and a repaint then
// allocates nothing. An entry is taken again only once no context holds its
// object any more.
std::vector<Registre::node_type>& Libres() {
  // The capacity reserved here is also the limit: DetruitObjet adds an entry only while the size
  // is below it, so the list never reallocates.
  static std::vector<Registre::node_type> l = [] {
    std::vector<Registre::node_type> v;
    v.reserve(64);
    return v;
  }();
  return l;
}

uintptr_t Enregistre(ObjetGdi o) {
  // Set before the search, because moving o into a recycled entry must carry the new handle along.
  o.poignee = NouvellePoignee();
  const uintptr_t h = o.poignee;
  std::vector<Registre::node_type>& libres = Libres();
  for (auto it = libres.rbegin(); it != libres.rend(); ++it) {
    // A count of 1 means the free list is the sole owner. Reusing an entry with other owners would
    // change a pen or brush still selected somewhere.
    if (it->mapped().use_count() != 1) continue;
    Registre::node_type n = std::move(*it);
    // base() of a reverse iterator points one element further on, so the iterator is advanced
    // first to erase the element just emptied.
    libres.erase(std::next(it).base());
    // Only this entry refers to the object: it may be written.
    *std::const_pointer_cast<ObjetGdi>(n.mapped()) = std::move(o);
    // A key can be changed only while its node is outside the map. The handle is new, so the
    // insertion meets no duplicate.
    n.key() = h;
    Objets().insert(std::move(n));
    return h;
  }
  Objets().emplace(h, std::make_shared<const ObjetGdi>(std::move(o)));
  return h;
}

// Returns a share in the object, which keeps it alive for the caller even if its handle is deleted
// meanwhile. Null for 0 or an unknown handle.
std::shared_ptr<const ObjetGdi> Trouve(uintptr_t h) {
  if (h == 0) return nullptr;
  auto it = Objets().find(h);
  return it == Objets().end() ? nullptr : it->second;
}

ObjetGdi ObjetPlume(const DescriptionPlume& d) {
  ObjetGdi o;
  o.genre = GenreObjet::Plume;
  o.plume = d;
  return o;
}

ObjetGdi ObjetBrosse(const DescriptionBrosse& d) {
  ObjetGdi o;
  o.genre = GenreObjet::Brosse;
  o.brosse = d;
  return o;
}

ObjetGdi ObjetPolice(const DescriptionPolice& d) {
  ObjetGdi o;
  o.genre = GenreObjet::Police;
  o.police = d;
  // Cuts the name to 31 bytes, the room a system face name has besides its terminator.
  o.police.nom = d.nom.substr(0, 31);
  return o;
}

DescriptionPolice PoliceDeStock(const char* nom, int graisse) {
  DescriptionPolice p;
  p.hauteur = 16;
  p.graisse = graisse;
  p.nom = nom;
  return p;
}

std::shared_ptr<const ObjetGdi> Stocke(Stock s) {
  // One slot for each stock object, filled on first use and indexed by the enumerator, whose value
  // must therefore lie between 0 and 6.
  static std::shared_ptr<const ObjetGdi> table[7];
  auto& o = table[int(s)];
  if (!o) {
    ObjetGdi n;
    switch (s) {
      case Stock::PlumeNoire: n = ObjetPlume({StylePlume::Plein, 0, Rgb(0, 0, 0)}); break;
      case Stock::PlumeBlanche: n = ObjetPlume({StylePlume::Plein, 0, Rgb(255, 255, 255)}); break;
      case Stock::PlumeNulle: n = ObjetPlume({StylePlume::Nul, 0, 0}); break;
      case Stock::BrosseBlanche: n = ObjetBrosse({StyleBrosse::Pleine, Rgb(255, 255, 255)}); break;
      case Stock::BrosseNulle: n = ObjetBrosse({StyleBrosse::Nulle, 0}); break;
      case Stock::PoliceSysteme: n = ObjetPolice(PoliceDeStock("System", 700)); break;
      case Stock::PoliceDefautAppareil: n = ObjetPolice(PoliceDeStock("Courier New", 400)); break;
    }
    n.stock = true;
    n.poignee = NouvellePoignee();
    o = std::make_shared<const ObjetGdi>(std::move(n));
    // Registered too, so that Trouve resolves a stock handle like any created one.
    Objets().emplace(o->poignee, o);
  }
  return o;
}

// round(a * b / c), halves away from zero, for c != 0.
int64_t MulDivArrondi(int64_t a, int64_t b, int64_t c) {
  // The product of two 64-bit values does not fit in 64 bits, hence the wider type.
  __int128 n = __int128(a) * b, d = c;
  // With a positive divisor, the sign of n alone decides which way to round.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // Adds half a divisor away from zero, then truncates: 5 * 1 / 2 gives (10 + 2) / 4 = 3, and -5 *
  // 1 / 2 gives (-10 - 2) / 4 = -3.
  return int64_t((n >= 0 ? 2 * n + d : 2 * n - d) / (2 * d));
}

// Device coordinates far outside any device are held at a bound that keeps
// every later computation within range.
int Borne(int64_t v) {
  constexpr int64_t Limite = int64_t(1) << 28;
  return int(std::clamp(v, -Limite, Limite));
}

int Projette(int v, int origineFenetre, int etendueFenetre, int origineVue, int etendueVue, bool anisotrope) {
  const int64_t relatif = int64_t(v) - origineFenetre;
  // With window origin 10, window extent 100, view extent 50 and view origin 5, v = 30 gives 20 *
  // 50 / 100 + 5 = 15. The sums are made in 64 bits and bounded last. The window extent must not
  // be 0, which FixeEtendueFenetre ensures.
  return Borne((anisotrope ? MulDivArrondi(relatif, etendueVue, etendueFenetre) : relatif) + origineVue);
}

}  // namespace

uintptr_t CreePlume(StylePlume style, int largeur, Couleur couleur) {
  return CreePlume(DescriptionPlume{style, largeur, couleur});
}
uintptr_t CreePlume(const DescriptionPlume& d) { return Enregistre(ObjetPlume(d)); }
uintptr_t CreeBrossePleine(Couleur couleur) {
  return CreeBrosse({StyleBrosse::Pleine, couleur, Hachure::Horizontale});
}
uintptr_t CreeBrosseHachuree(Hachure hachure, Couleur couleur) {
  return CreeBrosse({StyleBrosse::Hachuree, couleur, hachure});
}
uintptr_t CreeBrosse(const DescriptionBrosse& d) { return Enregistre(ObjetBrosse(d)); }
uintptr_t CreePolice(const DescriptionPolice& d) { return Enregistre(ObjetPolice(d)); }
uintptr_t ObjetStock(Stock s) { return Stocke(s)->poignee; }

// Refuses unknown handles and stock objects. The handle stops resolving at once, while the object
// itself remains for the contexts that selected it.
bool DetruitObjet(uintptr_t objet) {
  auto o = Trouve(objet);
  if (!o || o->stock) return false;
  // Gives up the local share before the entry joins the free list, where a count of 1 marks it as
  // reusable.
  o.reset();
  Registre::node_type n = Objets().extract(objet);
  // When the list is full the node is dropped, and the object ends with its last owner.
  if (Libres().size() < Libres().capacity()) Libres().push_back(std::move(n));
  return true;
}

GenreObjet GenreDe(uintptr_t objet) {
  auto o = Trouve(objet);
  return o ? o->genre : GenreObjet::Aucun;
}

// In the three overloads, an unknown handle or an object of another kind returns false and leaves
// d as it was.
bool DescriptionDe(uintptr_t objet, DescriptionPlume& d) {
  auto o = Trouve(objet);
  if (!o || o->genre != GenreObjet::Plume) return false;
  d = o->plume;
  return true;
}
bool DescriptionDe(uintptr_t objet, DescriptionBrosse& d) {
  auto o = Trouve(objet);
  if (!o || o->genre != GenreObjet::Brosse) return false;
  d = o->brosse;
  return true;
}
bool DescriptionDe(uintptr_t objet, DescriptionPolice& d) {
  auto o = Trouve(objet);
  if (!o || o->genre != GenreObjet::Police) return false;
  d = o->police;
  return true;
}

// ---- Contexts -------------------------------------------------------------

namespace {
// Does not own the contexts: the constructor adds an entry and the destructor removes it, so a
// pointer found here belongs to a living context.
std::unordered_map<uintptr_t, Contexte*>& Contextes() {
  static std::unordered_map<uintptr_t, Contexte*> r;
  return r;
}
}  // namespace

Contexte* ContexteDe(uintptr_t poignee) {
  auto it = Contextes().find(poignee);
  return it == Contextes().end() ? nullptr : it->second;
}

int CapaciteEcran(Capacite c, int largeur, int hauteur) {
  switch (c) {
    case Capacite::LargeurPixels: return largeur;
    case Capacite::HauteurPixels: return hauteur;
    case Capacite::PixelsParPouceX:
    case Capacite::PixelsParPouceY: return 96;
    // The resolution is fixed at 96 pixels per inch here: 960 pixels give 960 * 25.4 / 96 = 254
    // mm.
    case Capacite::LargeurMm: return int(std::lround(largeur * 25.4 / 96));
    case Capacite::HauteurMm: return int(std::lround(hauteur * 25.4 / 96));
  }
  return 0;
}

Contexte::Contexte() : poignee_(NouvellePoignee()) {
  // The three selections are non-null from here on, and the other methods dereference them without
  // a test.
  etat_.plume = Stocke(Stock::PlumeNoire);
  etat_.brosse = Stocke(Stock::BrosseBlanche);
  etat_.police = Stocke(Stock::PoliceSysteme);
  Contextes().emplace(poignee_, this);
}

Contexte::~Contexte() { Contextes().erase(poignee_); }

// Returns the handle previously selected for the same kind of object, so that the caller can put
// it back; 0 when the handle is unknown.
uintptr_t Contexte::Selectionne(uintptr_t objet) {
  auto o = Trouve(objet);
  return o ? SelectionneObjet(o) : 0;
}

// The recording keeps the object itself: it is played back even after its
// handle was deleted.
uintptr_t Contexte::SelectionneObjet(const std::shared_ptr<const ObjetGdi>& objet) {
  Note([objet](Contexte& c) { c.SelectionneObjet(objet); });
  // The object's kind chooses which selection is replaced; the other two stay.
  std::shared_ptr<const ObjetGdi>* place = nullptr;
  switch (objet->genre) {
    case GenreObjet::Plume: place = &etat_.plume; break;
    case GenreObjet::Brosse: place = &etat_.brosse; break;
    case GenreObjet::Police: place = &etat_.police; break;
    case GenreObjet::Aucun: return 0;
  }
  // Read before the assignment, which may release the last share of the old object.
  const uintptr_t avant = (*place)->poignee;
  *place = objet;
  return avant;
}

uintptr_t Contexte::PlumeSelectionnee() const { return etat_.plume->poignee; }
uintptr_t Contexte::BrosseSelectionnee() const { return etat_.brosse->poignee; }
uintptr_t Contexte::PoliceSelectionnee() const { return etat_.police->poignee; }

namespace {

// The selected font at its logical size, and its horizontal scale.
QFont PoliceLogique(const Contexte& c, double& echelle) {
  DescriptionPolice d;
  DescriptionDe(c.PoliceSelectionnee(), d);
  // A height of 0 means 16, and signs are dropped, so -13 and 13 measure alike.
  d.hauteur = d.hauteur == 0 ? 16 : std::abs(d.hauteur);
  d.largeur = std::abs(d.largeur);
  return PoliceQt(d, echelle);
}

}  // namespace

Contexte::MetriquesPolice Contexte::Metriques() const {
  double echelle = 1;
  const QFontMetricsF m(PoliceLogique(*this, echelle));
  MetriquesPolice r;
  // The sum is rounded, not its parts: 10.4 + 3.3 gives 14, where rounding each would give 13.
  r.hauteur = int(std::lround(m.ascent() + m.descent()));
  r.interligneExterne = std::max(0, int(std::lround(m.leading())));
  // The horizontal scale applies to widths; the heights above are left unscaled.
  r.largeurMoyenne = int(std::lround(m.averageCharWidth() * echelle));
  r.largeurMaximale = int(std::lround(m.maxWidth() * echelle));
  return r;
}

Point Contexte::EtendueTexte(std::string_view octets) const {
  double echelle = 1;
  const QFont police = PoliceLogique(*this, echelle);
  DescriptionPolice d;
  DescriptionDe(PoliceSelectionnee(), d);
  // Must choose the character table as EcritTexte does, or the measured width would differ from
  // the text drawn.
  const QString texte = EstPoliceSymbole(d.nom) ? DepuisSymbole(octets) : DepuisCp1252(octets);
  const QFontMetricsF m(police);
  return {int(std::lround(m.horizontalAdvance(texte) * echelle)), int(std::lround(m.ascent() + m.descent()))};
}

Couleur Contexte::FixeCouleurTexte(Couleur c) {
  Note([c](Contexte& x) { x.FixeCouleurTexte(c); });
  return std::exchange(etat_.couleurTexte, c);
}

Couleur Contexte::FixeCouleurFond(Couleur c) {
  Note([c](Contexte& x) { x.FixeCouleurFond(c); });
  return std::exchange(etat_.couleurFond, c);
}

ModeFond Contexte::FixeModeFond(ModeFond m) {
  // An unknown mode is neither stored nor recorded, and the current mode is returned.
  if (m != ModeFond::Transparent && m != ModeFond::Opaque) return etat_.modeFond;
  Note([m](Contexte& x) { x.FixeModeFond(m); });
  return std::exchange(etat_.modeFond, m);
}

ModeProjection Contexte::FixeModeProjection(ModeProjection m) {
  if (m != ModeProjection::Texte && m != ModeProjection::Anisotrope) return etat_.projection;
  Note([m](Contexte& x) { x.FixeModeProjection(m); });
  // Resets the extents, so that a later return to the anisotropic mode starts at a scale of one
  // instead of the old extents. The origins are kept.
  if (m == ModeProjection::Texte) etat_.etendueFenetre = etat_.etendueVue = Point{1, 1};
  return std::exchange(etat_.projection, m);
}

Point Contexte::FixeOrigineFenetre(int x, int y) {
  Note([x, y](Contexte& c) { c.FixeOrigineFenetre(x, y); });
  // The recording keeps the latest window origin as a value of its own, besides the noted call.
  if (enregistreur_) enregistreur_->origineFenetre = {x, y};
  return std::exchange(etat_.origineFenetre, Point{x, y});
}

Point Contexte::FixeOrigineVue(int x, int y) {
  Note([x, y](Contexte& c) { c.FixeOrigineVue(x, y); });
  return std::exchange(etat_.origineVue, Point{x, y});
}

Point Contexte::DecaleOrigineVue(int dx, int dy) {
  // FixeOrigineVue notes the call, so the recording holds the resulting origin and not the shift.
  // A Note here as well would record the move twice.
  return FixeOrigineVue(etat_.origineVue.x + dx, etat_.origineVue.y + dy);
}

Point Contexte::FixeEtendueFenetre(int x, int y) {
  const Point avant = EtendueFenetre();
  // A window extent of 0 would make the projection divide by zero. A refused call changes nothing
  // and is not recorded.
  if (x == 0 || y == 0 || etat_.projection != ModeProjection::Anisotrope) return avant;
  Note([x, y](Contexte& c) { c.FixeEtendueFenetre(x, y); });
  if (enregistreur_) enregistreur_->etendueFenetre = {x, y};
  etat_.etendueFenetre = {x, y};
  return avant;
}

Point Contexte::FixeEtendueVue(int x, int y) {
  const Point avant = EtendueVue();
  // A view extent of 0 would collapse that axis onto a single coordinate.
  if (x == 0 || y == 0 || etat_.projection != ModeProjection::Anisotrope) return avant;
  Note([x, y](Contexte& c) { c.FixeEtendueVue(x, y); });
  etat_.etendueVue = {x, y};
  return avant;
}

Point Contexte::EtendueFenetre() const {
  return etat_.projection == ModeProjection::Anisotrope ? etat_.etendueFenetre : Point{1, 1};
}

Point Contexte::EtendueVue() const {
  return etat_.projection == ModeProjection::Anisotrope ? etat_.etendueVue : Point{1, 1};
}

Point Contexte::VersAppareil(Point l) const {
  const Etat& e = etat_;
  const bool a = e.projection == ModeProjection::Anisotrope;
  return {Projette(l.x, e.origineFenetre.x, e.etendueFenetre.x, e.origineVue.x, e.etendueVue.x, a),
          Projette(l.y, e.origineFenetre.y, e.etendueFenetre.y, e.origineVue.y, e.etendueVue.y, a)};
}

// The result refers to appareil_, so it is valid only until that buffer is filled again. A null
// array gives an empty list.
const std::vector<Point>& Contexte::VersAppareil(const Point* points, int nombre) {
  appareil_.clear();
  if (points)
    for (int i = 0; i < nombre; ++i) appareil_.push_back(VersAppareil(points[i]));
  return appareil_;
}

int Contexte::LargeurPlumeAppareil(int largeur) const {
  // A width of 0 or less means a line one pixel wide, whatever the mapping.
  if (largeur <= 0) return 1;
  if (etat_.projection == ModeProjection::Texte) return largeur;
  // Only the x extents count, by magnitude since an axis may be reversed. A width of 3 with window
  // extent 200 and view extent 50 gives 0.75, rounded to 1.
  const int64_t l = MulDivArrondi(largeur, std::abs(int64_t(etat_.etendueVue.x)), std::abs(int64_t(etat_.etendueFenetre.x)));
  return int(std::clamp<int64_t>(l, 1, 4096));
}

void Contexte::FixeCoupe(const Rect* r) {
  if (r) {
    const Rect n{std::min(r->gauche, r->droite), std::min(r->haut, r->bas), std::max(r->gauche, r->droite),
                 std::max(r->haut, r->bas)};
    // The closure holds the rectangle by value and passes the address of its own copy, so the
    // caller's rectangle may be gone at playback.
    Note([n](Contexte& c) { c.FixeCoupe(&n); });
    etat_.avecCoupe = true;
    etat_.coupe = n;
  } else {
    Note([](Contexte& c) { c.FixeCoupe(nullptr); });
    etat_.avecCoupe = false;
  }
  CoupeChangee();
}

bool Contexte::Coupe(Rect& r) const {
  if (!etat_.avecCoupe) return false;
  r = etat_.coupe;
  return true;
}

int Contexte::Sauve() {
  Note([](Contexte& c) { c.Sauve(); });
  pile_.push_back(etat_);
  // The number of saved states is also the level that Restaure takes to come back to this one.
  return int(pile_.size());
}

bool Contexte::Restaure(int niveau) {
  const int taille = int(pile_.size());
  // A positive level is absolute and a negative one counts from the top. With 3 saved states, -1
  // means level 3 and -3 means level 1, while 4 and -4 are refused.
  const int cible = niveau > 0 ? niveau : taille + 1 + niveau;
  if (niveau == 0 || cible < 1 || cible > taille) return false;
  // Stored relative to the top, so that playing it back on a context that has
  // saved states of its own restores the right one.
  const int relatif = cible - taille - 1;
  // With 3 saved states and level 2 wanted, the recorded value is 2 - 3 - 1 = -2.
  Note([relatif](Contexte& c) { c.Restaure(relatif); });
  etat_ = pile_[size_t(cible - 1)];
  // Drops the restored state and those above it: going back to level 2 of 3 leaves one saved
  // state.
  pile_.resize(size_t(cible - 1));
  // The restored state may carry another clip, so the change is announced after the state is in
  // place.
  CoupeChangee();
  return true;
}

// ---- Drawing --------------------------------------------------------------

bool Contexte::Trace(Trait& t) const {
  const DescriptionPlume& p = etat_.plume->plume;
  // On false, t is not filled in and the caller must skip the outline.
  if (p.style == StylePlume::Nul) return false;
  t.couleur = p.couleur;
  t.largeur = LargeurPlumeAppareil(p.largeur);
  // Tested on the device width: a dotted pen of logical width 3 stays dotted if the mapping
  // reduces it to one pixel, and loses its dots when wider.
  t.pointille = p.style == StylePlume::Pointille && t.largeur == 1;
  t.fondOpaque = etat_.modeFond == ModeFond::Opaque;
  t.fond = etat_.couleurFond;
  return true;
}

bool Contexte::Remplit(Remplissage& r) const {
  r.brosse = etat_.brosse->brosse;
  if (r.brosse.style == StyleBrosse::Nulle) return false;
  r.fondOpaque = etat_.modeFond == ModeFond::Opaque;
  r.fond = etat_.couleurFond;
  return true;
}

void Contexte::Contour(const std::vector<Point>& points, bool ferme) {
  Trait t;
  if (points.empty() || !Trace(t)) return;
  // Uses the phase kept in the state, unlike the polyline and polygon, which start from a local 0.
  PeintTrait(points, ferme, t, etat_.phase);
}

void Contexte::Surface(const std::vector<Point>& points) {
  Remplissage r;
  // Fewer than three points enclose no area.
  if (points.size() < 3 || !Remplit(r)) return;
  PeintSurface(points, r);
}

Point Contexte::DeplaceVers(int x, int y) {
  Note([x, y](Contexte& c) { c.DeplaceVers(x, y); });
  // A new starting point restarts the dot pattern.
  etat_.phase = 0;
  return std::exchange(etat_.position, Point{x, y});
}

void Contexte::LigneVers(int x, int y) {
  Note([x, y](Contexte& c) { c.LigneVers(x, y); });
  // The position is kept in logical units, so a mapping changed since the last call applies to
  // both ends of this line.
  const Point extremites[2] = {etat_.position, Point{x, y}};
  Contour(VersAppareil(extremites, 2), false);
  etat_.position = {x, y};
}

void Contexte::LignePolygonale(const Point* points, int nombre) {
  if (!points || nombre < 2) return;
  if (enregistreur_) {
    // Copied because the caller's array may be gone at playback; without a recording the copy is
    // spared.
    std::vector<Point> copie(points, points + nombre);
    Note([copie](Contexte& c) { c.LignePolygonale(copie.data(), int(copie.size())); });
  }
  // The polyline has its own phase, and it neither reads nor moves the current position.
  int phase = 0;
  Trait t;
  if (Trace(t)) PeintTrait(VersAppareil(points, nombre), false, t, phase);
}

void Contexte::Points(const Point* points, int nombre) {
  if (!points || nombre < 1) return;
  if (enregistreur_) {
    std::vector<Point> copie(points, points + nombre);
    Note([copie](Contexte& c) { c.Points(copie.data(), int(copie.size())); });
  }
  Trait t;
  // A pen that comes out one device pixel wide, or a null pen, marks no points.
  if (Trace(t) && t.largeur > 1) PeintPoints(VersAppareil(points, nombre), t);
}

void Contexte::PeintPoints(const std::vector<Point>& points, const Trait& t) {
  int phase = 0;
  for (const Point& p : points) {
    // Each mark is a line from the point to itself, drawn with the wide pen. paire_ is a member so
    // that its storage is reused.
    paire_.assign(2, p);
    PeintTrait(paire_, false, t, phase);
  }
}

void Contexte::Polygone(const Point* points, int nombre) {
  if (!points || nombre < 2) return;
  if (enregistreur_) {
    std::vector<Point> copie(points, points + nombre);
    Note([copie](Contexte& c) { c.Polygone(copie.data(), int(copie.size())); });
  }
  // d refers to appareil_, so the buffer must not be filled again before the outline below is
  // drawn.
  const std::vector<Point>& d = VersAppareil(points, nombre);
  Surface(d);
  int phase = 0;
  Trait t;
  if (Trace(t)) PeintTrait(d, true, t, phase);
}

namespace {

struct Boite {
  int g, h, d, b;  // device pixels, g < d and h < b, right and bottom excluded
};

// Accepts the corners in any order, as a reversed axis swaps them. False means an empty width or
// height, and the callers then draw nothing.
bool Ordonne(Point a, Point z, Boite& r) {
  r = {std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y)};
  return r.g < r.d && r.h < r.b;
}

void Coins(const Boite& r, std::vector<Point>& v) {
  v.clear();
  // The right and bottom edges are excluded, hence the - 1: a box from (10, 10) to (20, 15) has
  // its last corner at (19, 14).
  for (const Point p : {Point{r.g, r.h}, Point{r.d - 1, r.h}, Point{r.d - 1, r.b - 1}, Point{r.g, r.b - 1}})
    v.push_back(p);
}

void Ajoute(std::vector<Point>& v, double x, double y) {
  const Point p{int(std::lround(x)), int(std::lround(y))};
  // Neighbouring points of a small curve often round to the same pixel; repeats are dropped.
  if (v.empty() || !(v.back() == p)) v.push_back(p);
}

// Points of the ellipse of centre (cx, cy) and radii (rx, ry) from the
// direction a0 to a1 (radians, counter-clockwise on screen, y down), each
// direction meeting the ellipse on its ray.
// The offsets from the centre of the n + 1 points of a whole small ellipse,
// computed as AjouteArc computes them: the marks of a trace draw thousands of
// the same few ellipses.
const std::vector<std::pair<double, double>>& DecalagesEllipse(double rx, double ry, int n) {
  using Cle = std::tuple<double, double, int>;
  // Exact keys work here because the radii passed in are halves of whole numbers, so equal
  // ellipses give equal doubles.
  static std::map<Cle, std::vector<std::pair<double, double>>> memoire;
  auto it = memoire.find(Cle{rx, ry, n});
  if (it != memoire.end()) return it->second;
  // Emptying the table bounds its memory but ends references returned earlier, so a caller must
  // finish with one result before asking for the next.
  if (memoire.size() >= 512) memoire.clear();
  std::vector<std::pair<double, double>> d;
  const double a0 = 0, balayage = 2 * std::numbers::pi - a0;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + balayage * i / n;
    const double c = std::cos(a), s = std::sin(a);
    // rx * ry / m is the distance to the ellipse along the ray. With radii 4 and 2 at 45 degrees,
    // m is about 3.16 and both offsets are about 1.79, which keeps the point on the diagonal.
    const double m = std::hypot(ry * c, rx * s);
    d.emplace_back(m == 0 ? 0.0 : rx * ry * c / m, m == 0 ? 0.0 : rx * ry * s / m);
  }
  return memoire.emplace(Cle{rx, ry, n}, std::move(d)).first->second;
}

void AjouteArc(std::vector<Point>& v, double cx, double cy, double rx, double ry, double a0, double a1) {
  const double balayage = a1 - a0;
  // About one step for every two pixels of arc at the larger radius: a full circle of radius 10
  // gives 31.4, so 32 steps. Tiny arcs still get 4, and huge ones stop at 4000.
  const int n = std::clamp(int(std::ceil(balayage * std::max({rx, ry, 1.0}) / 2.0)), 4, 4000);
  // The exact comparison holds because FigureBoite passes these same constants for a whole
  // ellipse. Larger ellipses and partial arcs are computed directly.
  if (a0 == 0 && a1 == 2 * std::numbers::pi && std::max(rx, ry) <= 64) {
    for (const auto& [dx, dy] : DecalagesEllipse(rx, ry, n)) Ajoute(v, cx + dx, cy - dy);
    return;
  }
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + balayage * i / n;
    const double c = std::cos(a), s = std::sin(a);
    const double m = std::hypot(ry * c, rx * s);
    // The radius along this ray is zero, so the point is the centre and the division is avoided.
    if (m == 0) {
      Ajoute(v, cx, cy);
      continue;
    }
    Ajoute(v, cx + rx * ry * c / m, cy - rx * ry * s / m);
  }
}

}  // namespace

void Contexte::Rectangle(int gauche, int haut, int droite, int bas) {
  Note([=](Contexte& c) { c.Rectangle(gauche, haut, droite, bas); });
  Boite r;
  // The corners are put in order after mapping, since the mapping may reverse an axis.
  if (!Ordonne(VersAppareil(Point{gauche, haut}), VersAppareil(Point{droite, bas}), r)) return;
  Coins(r, appareil_);
  // Filled first, so that the pen then covers the edge of the fill.
  Surface(appareil_);
  Contour(appareil_, true);
}

void Contexte::RectangleArrondi(int gauche, int haut, int droite, int bas, int lc, int hc) {
  Note([=](Contexte& c) { c.RectangleArrondi(gauche, haut, droite, bas, lc, hc); });
  Boite r;
  if (!Ordonne(VersAppareil(Point{gauche, haut}), VersAppareil(Point{droite, bas}), r)) return;
  // Subtracting the mapped origin leaves only the scale, so the corner size does not depend on the
  // window and view origins.
  const Point o = VersAppareil(Point{0, 0}), coin = VersAppareil(Point{lc, hc});
  // Limited to half the span, so that opposite corners do not overlap: a box 11 pixels wide spans
  // 10 from first to last pixel and allows a radius of 5.
  const double rx = std::min(std::abs(coin.x - o.x), r.d - 1 - r.g) / 2.0;
  const double ry = std::min(std::abs(coin.y - o.y), r.b - 1 - r.h) / 2.0;
  std::vector<Point>& v = appareil_;
  v.clear();
  if (rx <= 0 || ry <= 0) {
    Coins(r, v);
  } else {
    constexpr double q = std::numbers::pi / 2;
    const double gx = r.g + rx, dx = r.d - 1 - rx, hy = r.h + ry, by = r.b - 1 - ry;
    // The four quarters run counter-clockwise from the right: top right, top left, bottom left,
    // bottom right. The straight sides arise where the end of one joins the start of the next.
    AjouteArc(v, dx, hy, rx, ry, 0, q);
    AjouteArc(v, gx, hy, rx, ry, q, 2 * q);
    AjouteArc(v, gx, by, rx, ry, 2 * q, 3 * q);
    AjouteArc(v, dx, by, rx, ry, 3 * q, 4 * q);
    // The outline is closed when painted, so a last point equal to the first would repeat it.
    if (v.size() > 1 && v.front() == v.back()) v.pop_back();
  }
  Surface(v);
  Contour(v, true);
}

// genre: 0 arc, 1 pie, 2 chord, 3 whole ellipse.
void Contexte::FigureBoite(int g, int h, int d, int b, int xd, int yd, int xf, int yf, int genre) {
  Boite r;
  if (!Ordonne(VersAppareil(Point{g, h}), VersAppareil(Point{d, b}), r)) return;
  // Centre and radii refer to the pixels inside the box: from 0 to 10 the last pixel is 9, so the
  // centre is 4.5 and the radius 4.5.
  const double cx = (r.g + r.d - 1) / 2.0, cy = (r.h + r.b - 1) / 2.0;
  const double rx = (r.d - 1 - r.g) / 2.0, ry = (r.b - 1 - r.h) / 2.0;
  const Point pd = VersAppareil(Point{xd, yd}), pf = VersAppareil(Point{xf, yf});
  // Twice the vectors from the centre: integers, so that equal directions are
  // recognised exactly.
  const int64_t ux = 2 * int64_t(pd.x) - (r.g + r.d - 1), uy = 2 * int64_t(pd.y) - (r.h + r.b - 1);
  const int64_t vx = 2 * int64_t(pf.x) - (r.g + r.d - 1), vy = 2 * int64_t(pf.y) - (r.h + r.b - 1);
  // A zero cross product with a dot product of zero or more means the same direction, or a point
  // on the centre, and gives a full turn. Opposite directions have a negative dot product and give
  // half an ellipse.
  const bool complet = genre == 3 || (ux * vy - uy * vx == 0 && ux * vx + uy * vy >= 0);
  // A whole ellipse is always traced from the right, whatever the points, so
  // that it has the same pixels however it was asked for; a whole pie keeps
  // its radius where it was asked.
  const double a0 = complet && genre != 1 ? 0.0 : std::atan2(double(-uy), double(ux));
  // y is negated because it grows downwards while the angles run counter-clockwise. The end is
  // then raised above the start: from 90 to 0 degrees becomes 90 to 360.
  double a1 = complet ? 2 * std::numbers::pi : std::atan2(double(-vy), double(vx));
  while (a1 <= a0) a1 += 2 * std::numbers::pi;

  std::vector<Point>& v = appareil_;
  v.clear();
  // A pie begins at its centre, so that closing the outline draws both radii.
  if (genre == 1) Ajoute(v, cx, cy);
  AjouteArc(v, cx, cy, rx, ry, a0, a1);
  const bool ferme = genre != 0 || complet;
  if (complet && genre != 1 && v.size() > 1 && v.front() == v.back()) v.pop_back();
  // An arc is not filled, even when it makes a full turn.
  if (genre != 0) Surface(v);
  Contour(v, ferme);
}

void Contexte::Ellipse(int g, int h, int d, int b) {
  Note([=](Contexte& c) { c.Ellipse(g, h, d, b); });
  // The four zeros have no effect, since kind 3 forces the whole ellipse.
  FigureBoite(g, h, d, b, 0, 0, 0, 0, 3);
}

void Contexte::Arc(int g, int h, int d, int b, int xd, int yd, int xf, int yf) {
  Note([=](Contexte& c) { c.Arc(g, h, d, b, xd, yd, xf, yf); });
  FigureBoite(g, h, d, b, xd, yd, xf, yf, 0);
}

void Contexte::Secteur(int g, int h, int d, int b, int xd, int yd, int xf, int yf) {
  Note([=](Contexte& c) { c.Secteur(g, h, d, b, xd, yd, xf, yf); });
  FigureBoite(g, h, d, b, xd, yd, xf, yf, 1);
}

void Contexte::Corde(int g, int h, int d, int b, int xd, int yd, int xf, int yf) {
  Note([=](Contexte& c) { c.Corde(g, h, d, b, xd, yd, xf, yf); });
  FigureBoite(g, h, d, b, xd, yd, xf, yf, 2);
}

void Contexte::FixePixel(int x, int y, Couleur c) {
  Note([=](Contexte& k) { k.FixePixel(x, y, c); });
  const Point p = VersAppareil(Point{x, y});
  PeintPixel(p.x, p.y, c);
}

void Contexte::EcritTexte(int x, int y, std::string_view octets) {
  if (enregistreur_) {
    // The view's bytes may be gone at playback, so the recording owns a copy.
    std::string copie(octets);
    Note([x, y, copie](Contexte& c) { c.EcritTexte(x, y, copie); });
  }
  if (octets.empty()) return;
  Ecriture e;
  e.police = etat_.police->police;
  // Heights and widths beyond any screen are held at 4096 pixels.
  const int hl = e.police.hauteur == 0 ? 16 : int(std::min<int64_t>(std::abs(int64_t(e.police.hauteur)), 4096));
  const int lo = int(std::min<int64_t>(std::abs(int64_t(e.police.largeur)), 4096));
  if (etat_.projection == ModeProjection::Anisotrope) {
    // Height follows the y extents and width the x extents. A height of 16 with window extent 4
    // and view extent 3 gives 12. Height is at least 1, while a width of 0 stays 0.
    e.police.hauteur = int(std::clamp<int64_t>(
        MulDivArrondi(hl, std::abs(int64_t(etat_.etendueVue.y)), std::abs(int64_t(etat_.etendueFenetre.y))), 1, 4096));
    e.police.largeur = int(std::clamp<int64_t>(
        MulDivArrondi(lo, std::abs(int64_t(etat_.etendueVue.x)), std::abs(int64_t(etat_.etendueFenetre.x))), 0, 4096));
  } else {
    e.police.hauteur = hl;
    e.police.largeur = lo;
  }
  // Written into the kept text: shared with e, it is free again once drawn.
  const bool symbole = EstPoliceSymbole(e.police.nom);
  // One byte gives one character, so the size is known beforehand. The pointer is taken after the
  // resize, which may move the storage.
  texte_.resize(qsizetype(octets.size()));
  QChar* caracteres = texte_.data();
  for (size_t i = 0; i < octets.size(); ++i) {
    const auto octet = static_cast<unsigned char>(octets[i]);
    caracteres[i] = QChar(symbole ? CaractereSymbole(octet) : char16_t(Cp1252VersUnicode(octet)));
  }
  e.texte = texte_;
  // Refers to the caller's bytes, so e must not be kept beyond this call.
  e.octets = octets;
  e.couleur = etat_.couleurTexte;
  e.fondOpaque = etat_.modeFond == ModeFond::Opaque;
  e.fond = etat_.couleurFond;
  PeintTexte(VersAppareil(Point{x, y}), e);
}

void Contexte::CopieImage(int x, int y, int largeur, int hauteur, const QImage& image, int xs, int ys) {
  if (image.isNull() || largeur == 0 || hauteur == 0) return;
  // The closure keeps its own QImage, which shares the pixels instead of copying them.
  Note([=](Contexte& c) { c.CopieImage(x, y, largeur, hauteur, image, xs, ys); });
  // Added in 64 bits and held within int, so a corner near the limit does not wrap round.
  const auto somme = [](int u, int v) { return int(std::clamp<int64_t>(int64_t(u) + v, INT32_MIN, INT32_MAX)); };
  const Point a = VersAppareil(Point{x, y}), b = VersAppareil(Point{somme(x, largeur), somme(y, hauteur)});
  const Rect cible{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // The source keeps its size in pixels when the mapping is one to one.
  const int ls = std::abs(largeur), hs = std::abs(hauteur);
  // The source rectangle is in image pixels and ignores the mapping: at half scale, a width of 32
  // reads 32 pixels into a target of 16. A negative size moves the target but does not mirror the
  // source.
  PeintImage(cible, image, Rect{xs, ys, xs + ls, ys + hs});
}

}  // namespace kvp
