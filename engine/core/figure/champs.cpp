/*
 * Reads and writes scalar members of Figure by their C++ name, for callers that cannot see the
 * record. A constant table pairs each name with an offset, width, sign and nature; a call looks
 * the name up, checks that the nature fits, then copies bytes to or from that offset. The kv
 * functions do the work on an open figure. The C exports below them first check the pointers and
 * that the figure is open, bound the name, and turn each failure into 0.
 */
#include "core/figure/champs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"

namespace kv {

namespace {

// Standard layout is what makes offsetof valid on Figure, so a virtual function or a mix of public
// and private members added there stops the build here.
static_assert(std::is_standard_layout_v<Figure>, "fields are found by offsetof");
// Reals are moved with memcpy, which is defined only for trivially copyable types.
static_assert(std::is_trivially_copyable_v<Reel>);

template <class T>
constexpr NatureChamp NatureDe() {
  // The uintptr_t test must come before the last branch: a handle is an unsigned integer for the
  // language and would otherwise become a writable Entier.
  if constexpr (std::is_pointer_v<T> || std::is_same_v<T, uintptr_t>) return NatureChamp::Pointeur;
  else if constexpr (std::is_same_v<T, Reel>) return NatureChamp::Reel;
  else return NatureChamp::Entier;
}

template <class T>
constexpr ChampFigure Champ(std::string_view nom, std::size_t decalage, bool ecrivable) {
  // The readers and writers below handle one and two byte integers only, so a wider member is
  // refused at compile time instead of being cut at run time.
  static_assert(std::is_same_v<T, Reel> || std::is_pointer_v<T> || std::is_same_v<T, uintptr_t> ||
                    (std::is_integral_v<T> && sizeof(T) <= 2),
                "a field is an integer of one or two bytes, a real, a pointer or a handle");
  // A pointer or handle loses its write permission here, whatever the macro asked for, so listing
  // one with KV_CHAMP is harmless.
  return {nom, decalage, uint8_t(sizeof(T)), std::is_signed_v<T>, NatureDe<T>(),
          ecrivable && NatureDe<T>() != NatureChamp::Pointeur};
}

// The remove_cvref_t is needed for array elements: decltype of TaillePage[0] is a reference, while
// a plain member gives its own type.
#define KV_TYPE_CHAMP(m) std::remove_cvref_t<decltype(std::declval<Figure&>().m)>
// A field the caller may write (unless a pointer or a handle).
#define KV_CHAMP(m) Champ<KV_TYPE_CHAMP(m)>(#m, offsetof(Figure, m), true)
// A field read only.
#define KV_CHAMP_LU(m) Champ<KV_TYPE_CHAMP(m)>(#m, offsetof(Figure, m), false)

// One line adds a field: the macro argument gives the name, the type and the offset together, so
// they cannot disagree. Callers must spell the name exactly as here, index included.
constexpr auto Table = std::to_array<ChampFigure>({
    KV_CHAMP_LU(NombreObjets),
    KV_CHAMP_LU(ValeursUtilisees),
    KV_CHAMP_LU(PointsUtilises),
    KV_CHAMP_LU(AntecedentsUtilises),
    KV_CHAMP_LU(FormulesUtilisees),
    KV_CHAMP_LU(ConstantesUtilisees),
    KV_CHAMP_LU(TextesUtilises),
    KV_CHAMP_LU(CodesUtilises),
    KV_CHAMP_LU(CaracteresUtilises),
    KV_CHAMP(FacteurZoom),
    KV_CHAMP(DecalageX),
    KV_CHAMP(DecalageY),
    KV_CHAMP(CadrageInitial[0]),
    KV_CHAMP(CadrageInitial[1]),
    KV_CHAMP(CadrageInitial[2]),
    KV_CHAMP(OrigineEcranX),
    KV_CHAMP(OrigineEcranY),
    KV_CHAMP(EchelleEcran),
    KV_CHAMP(UniteBase),
    KV_CHAMP(NumeroVersion),
    KV_CHAMP(NomsPointsAffiches),
    KV_CHAMP(EspionActif),
    KV_CHAMP(DerniereFleche),
    KV_CHAMP(RepetitionsFleches[0]),
    KV_CHAMP(RepetitionsFleches[1]),
    KV_CHAMP(RepetitionsFleches[2]),
    KV_CHAMP(RepetitionsFleches[3]),
    KV_CHAMP(ErreurChargement),
    KV_CHAMP(TexteEchoue),
    KV_CHAMP_LU(NombreCommandesTouche),
    KV_CHAMP(Points),
    KV_CHAMP(ModeTrace),
    KV_CHAMP(ModeTraceALaDemande),
    KV_CHAMP(RepetitionEnCours),
    KV_CHAMP(Modifiee),
    KV_CHAMP(TableDessins),
    KV_CHAMP(RectangleClient[0]),
    KV_CHAMP(RectangleClient[1]),
    KV_CHAMP(RectangleClient[2]),
    KV_CHAMP(RectangleClient[3]),
    KV_CHAMP(Largeur),
    KV_CHAMP(Hauteur),
    KV_CHAMP(AncienneTaille[0]),
    KV_CHAMP(AncienneTaille[1]),
    KV_CHAMP(AncienneUniteBase),
    KV_CHAMP(ContexteDessin),
    KV_CHAMP(PlumeChoisie),
    KV_CHAMP(BrosseChoisie),
    KV_CHAMP(HandleFenetre),
    KV_CHAMP(TableTraces),
    KV_CHAMP(NoirEtBlanc),
    KV_CHAMP(PointSaisi[0]),
    KV_CHAMP(PointSaisi[1]),
    KV_CHAMP(DeplacementDroit),
    KV_CHAMP(DeplacementGauche),
    KV_CHAMP(ObjetPilote),
    KV_CHAMP(DirectionsFleches[0]),
    KV_CHAMP(DirectionsFleches[1]),
    KV_CHAMP(DirectionsFleches[2]),
    KV_CHAMP(DirectionsFleches[3]),
    KV_CHAMP(PositionSouris[0]),
    KV_CHAMP(PositionSouris[1]),
    KV_CHAMP(CommandeEnCours),
    KV_CHAMP(CommandeValidee),
    KV_CHAMP(ObjetModifie),
    KV_CHAMP(StyleOuvert),
    KV_CHAMP(StyleCourant),
    KV_CHAMP(DialogueSaisie),
    KV_CHAMP(OutilOuvert),
    KV_CHAMP(ListeOuverte),
    KV_CHAMP(ModeClic),
    KV_CHAMP(FondBlanc),
    KV_CHAMP(UniteParDefaut),
    KV_CHAMP(RepereParDefaut),
    KV_CHAMP(DegresParDefaut),
    KV_CHAMP(DoubleCadre[0]),
    KV_CHAMP(DoubleCadre[1]),
    KV_CHAMP(DoubleCadre[2]),
    KV_CHAMP(DoubleCadre[3]),
    KV_CHAMP(ImageLimitee),
    KV_CHAMP(LargeurDoubleCadre),
    KV_CHAMP(Impression),
    KV_CHAMP(LargeurImpression),
    KV_CHAMP(CadreImpression),
    KV_CHAMP(TaillePage[0]),
    KV_CHAMP(TaillePage[1]),
    KV_CHAMP(Metafichier),
    KV_CHAMP(LargeurCopie),
    KV_CHAMP(CadreCopie),
    KV_CHAMP(HauteurAffichages),
    KV_CHAMP(AffichageEnGros),
    KV_CHAMP(InvalidesAutorises),
    KV_CHAMP(CommentaireFigure),
    KV_CHAMP(ParagrapheDiffere),
    KV_CHAMP(ImportationActive),
    KV_CHAMP(AnnulationPossible),
    KV_CHAMP(RetablissementPossible),
    KV_CHAMP(HistoriqueActif),
    KV_CHAMP(CurseurHistorique),
    KV_CHAMP(PeriodeHorloge),
    KV_CHAMP(RelancerHorloge),
    KV_CHAMP(HorlogeActive),
    KV_CHAMP(CadrageInterdit),
    KV_CHAMP(TouchesTransmises),
    KV_CHAMP(TracesNonRafraichies),
    KV_CHAMP(TablePrototypes),
    KV_CHAMP(ExportationAutorisee),
    KV_CHAMP(DemarrerEnGros),
    KV_CHAMP(InvalidesExplicite),
    KV_CHAMP(FigureProprietaire),
});

#undef KV_CHAMP_LU
#undef KV_CHAMP
#undef KV_TYPE_CHAMP

// Decalage counts bytes, so the record is viewed as bytes before the addition.
const uint8_t* Octets(const Figure& f, const ChampFigure& c) {
  return reinterpret_cast<const uint8_t*>(&f) + c.Decalage;
}
uint8_t* Octets(Figure& f, const ChampFigure& c) {
  return reinterpret_cast<uint8_t*>(&f) + c.Decalage;
}

// T must have the width of the field; callers choose it from Largeur and Signe. The memcpy keeps
// the access valid whatever the alignment or declared type of the member.
template <class T>
T Lit(const Figure& f, const ChampFigure& c) {
  T v;
  std::memcpy(&v, Octets(f, c), sizeof v);
  return v;
}

template <class T>
bool EcritEntier(Figure& f, const ChampFigure& c, int32_t valeur) {
  // The test comes before the cast, which would wrap: for uint16_t, 65535 passes while 65536 and
  // -1 are refused and the field keeps its value.
  if (valeur < std::numeric_limits<T>::min() || valeur > std::numeric_limits<T>::max()) return false;
  const T v = T(valeur);
  std::memcpy(Octets(f, c), &v, sizeof v);
  return true;
}

// With reel false both Entier and Pointeur pass, since pointers are read through the integer call;
// with reel true only Reel does.
const ChampFigure* ChampDeNature(std::string_view nom, bool reel) {
  const ChampFigure* c = ChercheChampFigure(nom);
  if (!c || (c->Nature == NatureChamp::Reel) != reel) return nullptr;
  return c;
}

}  // namespace

std::span<const ChampFigure> ChampsFigure() noexcept { return Table; }

// Linear search with an exact, case-sensitive match. The pointer leads into the constant table, so
// it stays valid and must not be freed.
const ChampFigure* ChercheChampFigure(std::string_view nom) noexcept {
  for (const ChampFigure& c : Table)
    if (c.Nom == nom) return &c;
  return nullptr;
}

bool LitChampFigure(const Figure& f, std::string_view nom, int32_t& valeur) noexcept {
  const ChampFigure* c = ChampDeNature(nom, false);
  if (!c) return false;
  if (c->Nature == NatureChamp::Pointeur) {
    // Testing the bytes tells set from unset without exposing the address, and works for any
    // pointer width.
    const uint8_t* o = Octets(f, *c);
    valeur = std::any_of(o, o + c->Largeur, [](uint8_t b) { return b != 0; }) ? 1 : 0;
  } else if (c->Largeur == 1) {
    valeur = Lit<uint8_t>(f, *c);
  } else {
    // Signe decides how the same two bytes widen: FF FF reads as -1 in a signed field and as 65535
    // in an unsigned one.
    valeur = c->Signe ? int32_t(Lit<int16_t>(f, *c)) : int32_t(Lit<uint16_t>(f, *c));
  }
  return true;
}

bool EcritChampFigure(Figure& f, std::string_view nom, int32_t valeur) noexcept {
  const ChampFigure* c = ChampDeNature(nom, false);
  if (!c || !c->Ecrivable) return false;
  if (c->Largeur == 1) return EcritEntier<uint8_t>(f, *c, valeur);
  return c->Signe ? EcritEntier<int16_t>(f, *c, valeur) : EcritEntier<uint16_t>(f, *c, valeur);
}

bool LitReelFigure(const Figure& f, std::string_view nom, Reel& valeur) noexcept {
  const ChampFigure* c = ChampDeNature(nom, true);
  if (!c) return false;
  valeur = Lit<Reel>(f, *c);
  return true;
}

// Unlike the integer writer there is no range test: the bytes of the real are stored as given.
bool EcritReelFigure(Figure& f, std::string_view nom, Reel valeur) noexcept {
  const ChampFigure* c = ChampDeNature(nom, true);
  if (!c || !c->Ecrivable) return false;
  std::memcpy(Octets(f, *c), &valeur, sizeof valeur);
  return true;
}

}  // namespace kv

namespace {

// The name a C caller passes, read no further than any field name goes.
std::string_view NomChamp(const char* nom) {
  // Scanning one character past the maximum keeps an overlong name distinct: it arrives as 41
  // characters and matches nothing, instead of being cut to something that could match. A null
  // name becomes an empty view, which no field bears.
  constexpr std::size_t Maximum = 40;
  return nom ? std::string_view(nom, strnlen(nom, Maximum + 1)) : std::string_view();
}

bool Ouverte(const Figure* f) { return f && kv::FigureOuverte(f); }

}  // namespace

extern "C" {

KV_EXPORT uint8_t LITCHAMPFIGUREKV(Figure* f, const char* nom, int32_t* valeur) {
  // The result goes through a local, so the caller's variable is left untouched on failure.
  int32_t v = 0;
  if (!valeur || !Ouverte(f) || !kv::LitChampFigure(*f, NomChamp(nom), v)) return 0;
  *valeur = v;
  return 1;
}

KV_EXPORT uint8_t ECRITCHAMPFIGUREKV(Figure* f, const char* nom, int32_t valeur) {
  return Ouverte(f) && kv::EcritChampFigure(*f, NomChamp(nom), valeur) ? 1 : 0;
}

KV_EXPORT uint8_t LITREELFIGUREKV(Figure* f, const char* nom, KvReel6* valeur) {
  kv::Reel v;
  // The order matters: the figure is dereferenced only after Ouverte has accepted it, and v is
  // read only after a successful lookup.
  if (!valeur || !Ouverte(f) || !kv::LitReelFigure(*f, NomChamp(nom), v)) return 0;
  *valeur = kv::VersOctets(v);
  return 1;
}

KV_EXPORT uint8_t ECRITREELFIGUREKV(Figure* f, const char* nom, KvReel6 valeur) {
  return Ouverte(f) && kv::EcritReelFigure(*f, NomChamp(nom), kv::DepuisOctets(valeur)) ? 1 : 0;
}

}  // extern "C"
