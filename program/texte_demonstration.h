// The demonstration figure's 43 construction lines, UTF-8, as the about
// window executes them (the program turns them into Windows-1252 bytes).
#pragma once

namespace kvprog {

// Lists construction sentences whose order matters: apart from Vara, o and Uoxy, a name is defined
// before a later line uses it. The starting values give r2 = 5*4/20 = 1 and r3 = 3*4/20 = 0.6, so
// C2 touches C1 (radius 4) from inside, its centre at distance 3, and C3 from outside, at distance
// 4.6. At t = 0 both A2 and A3 lie at (4,0). Cm4 repeats Cm3 1000 times and so moves t by 50, well
// within 400pi. The formulas of A2 and A3 each span two adjacent literals that form one element,
// so no comma may come between them.
inline constexpr const char* TexteDemonstration[] = {
    "Position de Vara: Xmin: -8, Xmax: 8, Ymax: 8",
    "Objet dessinable Vara, particularités: rouge, non dessiné",
    "r1 réel libre de [1,10]",
    "Objet libre r1, paramètre: 4",
    "C1 cercle de centre o et de rayon r1 (unité Uoxy)",
    "Objet dessinable C1, particularités: vert foncé, trait épais",
    "k2 entier libre de [2,18]",
    "Objet libre k2, paramètre: 5",
    "r2 = k2r1/20",
    "t réel libre de [0,400pi]",
    "Objet libre t, paramètre: 0",
    "Pas de pilotage au clavier de t: 0.05 (modifiable)",
    "t' = t+0.05",
    "t\" = t-0.05",
    "o2 point de coordonnées ((r1-r2)cos(t),(r1-r2)sin(t)) dans le repère Vara",
    "Objet dessinable o2, particularités: ciel foncé, nom non dessiné",
    "C2 cercle de centre o2 et de rayon r2 (unité Uoxy)",
    "Objet dessinable C2, particularités: rouge foncé, trait épais",
    "A2 point de coordonnées ((r1-r2)cos(t)+r2cos(t-(r1/r2)t),(r1-r2)sin(t)+r2sin(t-(r1/r2)t)) dans "
    "le repère Vara",
    "Objet dessinable A2, particularités: rouge, nom non dessiné",
    "Segment [o2A2]",
    "Objet dessinable [o2A2], particularités: rouge, trait épais",
    "k3 entier libre de [2,10]",
    "Objet libre k3, paramètre: 3",
    "r3 = k3r1/20",
    "o3 point de coordonnées ((r1+r3)cos(t),(r1+r3)sin(-t)) dans le repère Vara",
    "Objet dessinable o3, particularités: bleu foncé, nom non dessiné",
    "C3 cercle de centre o3 et de rayon r3 (unité Uoxy)",
    "Objet dessinable C3, particularités: bleu foncé, trait épais",
    "A3 point de coordonnées ((r1+r3)cos(t)-r3cos(-t-(r1/r3)t),(r1+r3)sin(-t)-r3sin(-t-(r1/r3)t)) "
    "dans le repère Vara",
    "Objet dessinable A3, particularités: bleu, nom non dessiné",
    "Segment [o3A3]",
    "Objet dessinable [o3A3], particularités: bleu, trait épais",
    "Cm0 (touche O) valeur(s) de 0 affectée(s) à t",
    "Cm1 (touche A) affectation aléatoire de k2, k3",
    "Cm2 (touche T) garder la trace de A2, A3",
    "Cm3 (touche D) valeur(s) de t' affectée(s) à t",
    "Cm4 (touche P) répéter 1000 fois: Cm3 (délai 50 ms)",
    "Cm5 (touche I) valeur(s) de t\" affectée(s) à t",
    "Cm6 (touche M) répéter 1000 fois: Cm5 (délai 50 ms)",
    "Pilotage en boucle pour: t",
    "Objet libre actif au clavier: t",
    "Sélection pour trace: A2, A3",
};

}  // namespace kvprog
