/* Offsets and sizes of the calculation records, as the compiler of the file
   that includes this sees them (C or C++). */
#define KVT_DISPOSITION                                                        \
  {offsetof(ContexteCalcul, Racine),           offsetof(ContexteCalcul, NomsVariables), \
   offsetof(ContexteCalcul, ValeursVariables), offsetof(ContexteCalcul, NomsFonctions), \
   offsetof(ContexteCalcul, ErreurFormule),    sizeof(ContexteCalcul),                  \
   offsetof(NoeudCalcul, AvecParentheses),     offsetof(NoeudCalcul, TypeNoeud),        \
   offsetof(NoeudCalcul, Charge),              sizeof(NoeudCalcul)}
