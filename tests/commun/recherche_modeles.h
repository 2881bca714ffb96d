// Whether the template search, which skips templates by their fixed words,
// chooses what trying every template chooses.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "language/modeles.h"

namespace test {

inline ::testing::AssertionResult MemeModeleSansFiltre(const std::string& ligne) {
  kv::LigneAnalysee filtre, tous;
  filtre.Ligne = tous.Ligne = ligne;
  kv::PrepareLigneAnalysee(filtre);
  kv::PrepareLigneAnalysee(tous);
  kv::TrouveModele(filtre);
  kv::TrouveModeleParcours(tous);
  if (filtre.NumeroModele != tous.NumeroModele || filtre.CodeResultat != tous.CodeResultat ||
      (tous.NumeroModele != 0 && filtre.NombreParametres != tous.NombreParametres))
    return ::testing::AssertionFailure() << ligne << ": " << filtre.NumeroModele << " in place of "
                                         << tous.NumeroModele;
  // The values of the template's parameters; slots past them keep what
  // templates tried before left, and nothing reads them.
  for (int n = 1; n <= filtre.NombreParametres && tous.NumeroModele != 0; ++n)
    if (filtre.Valeur(n) != tous.Valeur(n))
      return ::testing::AssertionFailure() << ligne << ": #" << n << " differs";
  return ::testing::AssertionSuccess();
}

}  // namespace test
