#include "dialogs/lignes_dialogue.h"

#include <algorithm>

namespace kv {

namespace {

// Kind, hint, row 0, trailing unit row, rows (label/length/argument/flags).
// clang-format off
constexpr LignesDuGenre Table[] = {
    {1, 0, '-', false, {{4473, 40, 0, 0}}},  // Points libres
    {2, 0, '.', false, {{4434, 4, 0, 0}}},  // Point libre à coordonnées entières
    {3, 0, '-', false, {{4474, 4, 7, 0}, {4434, 4, 0, 0}}},  // Point libre dans cadre
    {4, 0, '-', false, {{4435, 8, 10, 0}, {4434, 4, 0, 0}}},  // Point libre sur segment
    {5, 0, '-', false, {{4587, 8, 11, 0}, {4434, 4, 0, 0}}},  // Point libre sur demi-droite
    {6, 0, '-', false, {{4475, 8, 12, 0}, {4434, 4, 0, 0}}},  // Point libre sur droite
    {7, 0, '-', false, {{4439, 4, 3, 0}, {4434, 4, 0, 0}}},  // Point libre sur cercle
    {8, 0, '-', false, {{4460, 4, 4, 0}, {4434, 4, 0, 0}}},  // Point libre sur arc
    {9, 0, '.', true, {{4432, 80, 95, 0}, {4433, 80, 95, 0}, {4434, 4, 0, 0}}},  // Point repéré dans le plan
    {10, 0, '-', true, {{4536, 8, 21, 0}, {4432, 80, 95, 0}, {4434, 4, 0, 0}}},  // Point repéré sur une droite
    {11, 0, '/', false, {{4457, 8, 11, 0}, {4458, 80, 95, 0}, {4434, 4, 0, 0}}},  // Point repéré sur une demi-droite
    {12, 0, '0', true, {{4439, 4, 3, 0}, {4447, 80, 95, 0}, {4434, 4, 0, 0}}},  // Point repéré sur un cercle
    {13, 0, '-', false, {{4545, 8, 12, 0}, {4546, 8, 12, 0}, {4547, 4, 0, 0}}},  // Intersection de droites
    {14, 0, '-', false, {{4475, 8, 12, 0}, {4439, 4, 3, 0}, {4548, 8, 0, 0}}},  // Intersection droite-cercle 2 points
    {15, 0, '-', false, {{4475, 8, 12, 0}, {4439, 4, 3, 0}, {4550, 4, 1, 0}, {4549, 4, 0, 0}}},  // Intersection droite-cercle 1 point
    {16, 0, '-', false, {{4551, 4, 3, 0}, {4552, 4, 3, 0}, {4548, 8, 0, 0}}},  // Intersection 2 cercles 2 points
    {17, 0, '-', false, {{4551, 4, 3, 0}, {4552, 4, 3, 0}, {4550, 4, 1, 0}, {4549, 4, 0, 0}}},  // Intersection 2 cercles 1 point
    {18, 0, '-', false, {{4435, 8, 10, 0}, {4436, 4, 0, 0}}},  // Milieu
    {19, 0, '-', false, {{4437, 12, 1, 0}, {4591, 4, 0, 0}}},  // Centre de gravité
    {20, 0, '-', false, {{4437, 12, 1, 0}, {4592, 4, 0, 0}}},  // Centre du cercle inscrit
    {21, 0, '-', false, {{4437, 12, 1, 0}, {4593, 4, 0, 0}}},  // Centre du cercle circonscrit
    {22, 0, '-', false, {{4437, 12, 1, 0}, {4594, 4, 0, 0}}},  // Orthocentre
    {23, 0, '-', false, {{4439, 4, 3, 0}, {4438, 4, 0, 0}}},  // Centre d'un cercle
    {24, 4405, '-', true, {{4448, 80, 95, LigneHaute}, {4450, 4, 0, 0}}},  // Barycentre de points pondérés
    {25, 0, '-', true, {{4522, 80, 97, LigneHaute}, {4523, 80, 95, 0}, {4525, 80, 95, 0}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de répétition de commandes
    {26, 0, '.', true, {{4576, 1, 94, 0}, {4466, 80, 95, LigneHaute}, {4467, 80, 95, LigneHaute}, {4579, 80, 95, 0}, {4575, 80, 95, 0}, {4464, 4, 0, 0}}},  // Courbe paramétrée
    {27, 0, '-', true, {{4532, 80, 95, LigneHaute}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par translation vectorielle
    {28, 0, '-', false, {{4533, 8, 12, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par symétrie axiale
    {29, 0, '-', false, {{4534, 4, 1, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par symétrie centrale
    {30, 0, '-', true, {{4438, 4, 1, 0}, {4490, 80, 95, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par homothétie
    {31, 0, '-', false, {{4438, 4, 1, 0}, {4491, 4, 1, 0}, {4492, 4, 1, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par homothétie
    {32, 0, '-', false, {{4542, 8, 12, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par projection orthogonale
    {33, 0, '0', true, {{4438, 4, 1, 0}, {4487, 80, 95, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par rotation
    {34, 0, '-', false, {{4438, 4, 1, 0}, {4489, 12, 1, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par rotation
    {35, 0, '-', false, {{4544, 4, 14, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par transformation prédéfinie
    {36, 0, '0', true, {{4438, 4, 1, 0}, {4487, 80, 95, 0}, {4490, 80, 95, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par similitude
    {37, 0, '-', false, {{4438, 4, 1, 0}, {4491, 4, 1, 0}, {4492, 4, 1, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par similitude
    {38, 0, '-', false, {{4606, 80, 1, LigneHaute}}},  // Droites définies par 2 points
    {39, 0, '-', false, {{4512, 4, 1, 0}, {4513, 8, 13, 0}, {4475, 4, 0, 0}}},  // Parallèle
    {40, 0, '-', false, {{4512, 4, 1, 0}, {4514, 8, 13, 0}, {4475, 4, 0, 0}}},  // Perpendiculaire
    {41, 0, '-', false, {{4435, 8, 10, 0}, {4516, 4, 0, 0}}},  // Médiatrice
    {42, 0, '-', false, {{4489, 12, 1, 0}, {4515, 4, 0, 0}}},  // Bissectrice
    {43, 0, '-', false, {{4517, 8, 12, 0}, {4442, 4, 14, 0}, {4518, 4, 0, 0}}},  // Droite image d'une droite
    {44, 0, '.', true, {{4512, 4, 1, 0}, {4519, 80, 95, LigneHaute}, {4475, 4, 0, 0}}},  // Droite définie par point et coefficient directeur
    {45, 4401, '.', true, {{4521, 80, 95, 0}, {4475, 4, 0, 0}}},  // Droite donnée par une équation
    {46, 0, '-', false, {{4581, 80, 1, LigneHaute}}},  // Demi-droites
    {47, 0, '-', false, {{4580, 80, 1, LigneHaute}}},  // Segments
    {48, 0, '/', false, {{4438, 4, 1, 0}, {4444, 80, 95, LigneHaute}, {4439, 4, 0, 0}}},  // Cercle défini par centre et rayon
    {49, 0, '-', false, {{4438, 4, 1, 0}, {4440, 4, 1, 0}, {4439, 4, 0, 0}}},  // Cercle défini par centre et point
    {50, 0, '-', false, {{4437, 12, 1, 0}, {4439, 4, 0, 0}}},  // Cercle circonscrit
    {51, 0, '-', false, {{4437, 12, 1, 0}, {4439, 4, 0, 0}}},  // Cercle inscrit
    {52, 0, '-', false, {{4438, 4, 1, 0}, {4445, 8, 12, 0}, {4439, 4, 0, 0}}},  // Cercle défini par centre et tangente
    {53, 0, '-', false, {{4446, 8, 10, 0}, {4439, 4, 0, 0}}},  // Cercle défini par un diamètre
    {54, 0, '-', false, {{4441, 4, 3, 0}, {4442, 4, 14, 0}, {4443, 4, 0, 0}}},  // Cercle image d'un cercle
    {55, 4409, '-', false, {{4452, 4, 1, 0}, {4459, 4, 1, 0}, {4460, 4, 0, 0}}},  // Demi-cercle
    {56, 4409, '-', false, {{4439, 4, 3, 0}, {4452, 4, 1, 0}, {4459, 4, 1, 0}, {4460, 4, 0, 0}}},  // Arc (2 points sur cercle)
    {57, 4409, '-', false, {{4438, 4, 1, 0}, {4452, 4, 1, 0}, {4459, 4, 1, 0}, {4460, 4, 0, 0}}},  // Arc (centre et 2 points)
    {58, 0, '-', true, {{4577, 4, 9, 0}, {4578, 4, 1, 0}, {4575, 80, 95, 0}, {4464, 4, 0, 0}}},  // Lieu d'un point
    {59, 0, '.', true, {{4572, 4, 79, 0}, {4579, 80, 95, 0}, {4575, 80, 95, 0}, {4464, 4, 0, 0}}},  // Graphe d'une fonction prédéfinie
    {60, 0, '-', false, {{4568, 80, 1, LigneHaute}, {4569, 4, 0, 0}}},  // Polygone
    {61, 0, '-', true, {{4571, 80, 95, 0}, {4438, 4, 1, 0}, {4570, 4, 1, 0}, {4569, 4, 0, 0}}},  // Polygone régulier
    {62, 0, '-', false, {{4505, 8, 1, 0}, {4506, 4, 0, 0}}},  // Rectangle (diagonale)
    {63, 0, '.', true, {{4507, 80, 95, 0}, {4508, 80, 95, 0}, {4509, 80, 95, 0}, {4510, 80, 95, 0}, {4506, 4, 0, 0}}},  // Rectangle (coordonnées)
    {64, 0, '-', true, {{4480, 80, 95, LigneHaute}, {4481, 4, 0, 0}}},  // Translation
    {65, 0, '-', false, {{4483, 8, 12, 0}, {4482, 4, 0, 0}}},  // Symétrie axiale
    {66, 0, '-', false, {{4438, 4, 1, 0}, {4482, 4, 0, 0}}},  // Symétrie centrale
    {67, 0, '0', true, {{4438, 4, 1, 0}, {4487, 80, 95, 0}, {4488, 4, 0, 0}}},  // Rotation
    {68, 0, '-', false, {{4438, 4, 1, 0}, {4489, 12, 1, 0}, {4488, 4, 0, 0}}},  // Rotation
    {69, 0, '-', true, {{4438, 4, 1, 0}, {4490, 80, 95, 0}, {4493, 4, 0, 0}}},  // Homothétie centre-rapport
    {70, 0, '-', false, {{4438, 4, 1, 0}, {4491, 4, 1, 0}, {4492, 4, 1, 0}, {4493, 4, 0, 0}}},  // Homothétie centre-point-image
    {71, 0, '-', false, {{4496, 4, 14, 0}, {4497, 4, 14, 0}, {4498, 4, 0, 0}}},  // Composée
    {72, 0, '0', true, {{4438, 4, 1, 0}, {4487, 80, 95, 0}, {4490, 80, 95, 0}, {4615, 4, 0, 0}}},  // Similitude centre-angle-rapport
    {73, 0, '-', false, {{4438, 4, 1, 0}, {4491, 4, 1, 0}, {4492, 4, 1, 0}, {4615, 4, 0, 0}}},  // Similitude centre-point-image
    {74, 0, '-', true, {{4579, 80, 95, 0}, {4478, 4, 0, 0}}},  // Variable entière libre dans un intervalle
    {75, 0, '-', true, {{4579, 80, 95, 0}, {4478, 4, 0, 0}}},  // Variable réelle libre dans un intervalle
    {76, 0, '/', false, {{4435, 8, 10, 0}, {4553, 4, 0, 0}}},  // Longueur d'un segment
    {77, 0, '/', false, {{4439, 4, 3, 0}, {4554, 4, 0, 0}}},  // Rayon d'un cercle
    {78, 0, '/', false, {{4437, 12, 1, 0}, {4556, 4, 0, 0}}},  // Aire d'un triangle
    {79, 0, '.', false, {{4475, 8, 12, 0}, {4555, 4, 0, 0}}},  // Coefficient directeur
    {80, 0, '/', false, {{4434, 4, 1, 0}, {4475, 8, 12, 0}, {4557, 4, 0, 0}}},  // Distance d'un point à une droite
    {81, 0, '/', false, {{4558, 80, 95, 0}, {4559, 80, 95, 0}, {4560, 4, 0, 0}}},  // Produit scalaire
    {82, 0, '-', false, {{4434, 4, 1, 0}, {4561, 8, 21, LigneHaute}, {4562, 4, 0, 0}}},  // Abscisse d'un point sur une droite
    {83, 0, '0', false, {{4489, 12, 1, 0}, {4563, 4, 0, 0}}},  // Angle géométrique
    {84, 0, '0', true, {{4558, 80, 95, 0}, {4559, 80, 95, 0}, {4564, 4, 0, 0}}},  // Angle de vecteurs
    {85, 0, '.', false, {{4434, 4, 1, 0}, {4562, 4, 0, 0}}},  // Abscisse d'un point
    {86, 0, '.', false, {{4434, 4, 1, 0}, {4565, 4, 0, 0}}},  // ordonnée d'un point
    {87, 0, '.', true, {{4480, 80, 95, 0}, {4562, 4, 0, 0}}},  // Abscisse d'un vecteur
    {88, 0, '.', true, {{4480, 80, 95, 0}, {4565, 4, 0, 0}}},  // Ordonnée d'un vecteur
    {89, 0, '-', true, {{4589, 80, 95, LigneHaute}, {4588, 4, 0, 0}}},  // Calcul algébrique
    {90, 0, '-', true, {{4585, 1, 94, 0}, {4586, 80, 95, LigneHaute}, {4572, 4, 0, 0}}},  // Fonction
    {91, 0, '-', false, {{4461, 8, 1, 0}, {4462, 4, 0, 0}}},  // Cadre
    {92, 0, '-', true, {{4452, 4, 1, 0}, {4558, 80, 95, 0}, {4559, 80, 95, 0}, {4470, 48, 95, 0}, {4471, 48, 95, 0}, {4472, 4, 0, 0}}},  // Repère
    {93, 0, '-', true, {{4610, 80, 95, 0}, {4611, 4, 0, 0}}},  // Unité de longueur
    {94, 0, '-', true, {{4613, 80, 95, 0}, {4614, 9, 0, LigneFormule}}},  // Vecteur donné par une expression
    {95, 0, '.', true, {{4432, 80, 95, 0}, {4433, 80, 95, 0}, {4614, 9, 0, LigneFormule}}},  // Vecteur donné par ses coordonnées
    {96, 0, '-', false, {{4590, 4, 15, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Valeur d'une variable numérique déjà définie
    {97, 0, '.', false, {{4434, 4, 1, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Affichage des coordonnées d'un point
    {98, 0, '.', false, {{4475, 8, 12, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Equation d'une droite (type AX+BY=C)
    {99, 0, '.', false, {{4475, 8, 12, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Equation d'une droite (type Y=AX+B ou X=A)
    {100, 4402, '-', false, {{4619, 40, 0, 0}, {4620, 40, 0, 0}, {4621, 40, 0, 0}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de création itérative
    {101, 4402, '-', false, {{4623, 80, 51, LigneHaute}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de dessin en bloc
    {102, 4402, '-', false, {{4623, 80, 51, LigneHaute}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de dessin par étapes
    {103, 4402, '-', false, {{4599, 80, 18, LigneHaute}, {4449, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande d'entrée en mode trace
    {104, 4402, '-', false, {{4600, 80, 71, LigneHaute}, {4601, 80, 95, LigneHaute}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande d'affectation
    {105, 4402, '-', false, {{4598, 80, 102, LigneHaute}, {4451, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de mémorisation de position
    {106, 4402, '-', false, {{4624, 80, 101, LigneHaute}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande d'affectation aléatoire
    {107, 0, '-', false, {{4434, 4, 1, 0}, {4490, 80, 95, 0}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de zoom sur point
    {108, 0, '-', false, {{4478, 4, 70, 0}, {4602, 80, 95, LigneHaute}}},  // Affecter une variable numérique
    {109, 0, '-', false, {{4434, 4, 69, 0}, {4603, 4, 1, 0}}},  // Placer un point libre sur un point
    {110, 0, '.', false, {{4434, 4, 69, 0}, {4432, 40, 95, LigneHaute}, {4433, 40, 95, LigneHaute}}},  // Placer un point libre par coordonnées
    {111, 0, '-', true, {{4512, 4, 1, 0}, {4610, 80, 95, 0}, {4468, 80, 95, 0}, {4475, 4, 0, 0}}},  // Droite munie d'un repère
    {112, 0, '-', false, {{4536, 8, 21, 0}, {4434, 4, 0, 0}}},  // Point sur droite à abscisse entière
    {113, 4406, '-', false, {{4599, 80, 18, LigneHaute}, {4449, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande d'entrée en mode trace à la demande
    {114, 0, '-', false, {{4537, 4, 71, LigneHaute}, {4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de sélection pour pilotage au clavier
    {115, 0, '-', false, {{4478, 4, 0, 0}}},  // Variable réelle libre
    {116, 0, '-', false, {{4478, 4, 0, 0}}},  // Variable entière libre
    {117, 0, '2', false, {{4475, 8, 12, 0}, {4434, 4, 1, 0}, {4503, 4, 0, 0}}},  // Demi-plan défini par droite et point
    {118, 4404, '.', true, {{4504, 80, 95, 0}, {4503, 4, 0, 0}}},  // Demi-plan défini par une inéquation
    {119, 0, '-', false, {{4622, 7, 97, 0}, {4538, 4, 0, 0}}},  // Commande de sortie d'un mode Trace
    {120, 4407, '.', true, {{4524, 1, 94, 0}, {4463, 80, 95, LigneHaute}, {4579, 80, 95, 0}, {4575, 80, 95, 0}, {4464, 4, 0, 0}}},  // Courbe en coordonnées polaires
    {121, 0, '.', true, {{4465, 80, 95, LigneHaute}, {4579, 80, 95, 0}, {4575, 80, 95, 0}, {4464, 4, 0, 0}}},  // Graphe d'une fonction
    {122, 0, '.', true, {{4529, 4, 22, 0}, {4612, 80, 95, 0}, {4520, 4, 0, 0}}},  // Graphe d'une suite
    {137, 4402, '-', false, {{4474, 4, 7, 0}, {4597, 80, 103, LigneHaute}}},  // Cadrer
    {138, 4402, '-', false, {{4595, 80, 20, LigneHaute}, {4596, 80, 0, LigneHaute}}},  // Renommer
    {139, 0, '-', false, {{4604, 10, 96, 0}}},  // Modifier/Dupliquer un objet
    {143, 0, '-', false, {{4502, 40, 94, LigneHaute}, {4499, 80, 0, LigneHaute|LigneFacultative}, {4500, 9, 0, 0}, {4501, 120, 0, LigneHaute}}},  // Créer un prototype
    {148, 0, '-', false, {{4479, 8, 94, 0}}},  // Rythme de lecture du temps
    {149, 0, '-', true, {{4484, 80, 95, 0}, {4485, 80, 95, LigneHaute}, {4529, 1, 0, 0}}},  // Suite définie sans récurrence
    {150, 0, '-', true, {{4484, 80, 95, 0}, {4494, 80, 95, 0}, {4485, 80, 95, LigneHaute}, {4529, 1, 0, 0}}},  // Suite récurrente d'ordre 1
    {151, 0, '-', true, {{4484, 80, 95, 0}, {4494, 80, 95, 0}, {4495, 80, 95, 0}, {4485, 80, 95, LigneHaute}, {4529, 1, 0, 0}}},  // Suite récurrente d'ordre 2
    {152, 0, '-', false, {{4453, 4, 1, 0}, {4454, 4, 1, 0}, {4481, 4, 0, 0}}},  // Translation
    {153, 0, '-', false, {{4453, 4, 1, 0}, {4454, 4, 1, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par translation point-image
    {163, 4400, '1', false, {{4535, 40, 95, 0}}},  // Modifier les paramètres de pilotage
    {172, 0, '1', false, {{4528, 4, 94, 0}, {4616, 6, 7, 0}}},  // Copie ajustée de l'image
    {173, 0, '-', false, {{4511, 8, 1, 0}, {4475, 4, 0, 0}}},  // Droite nommée définie par 2 points
    {174, 0, '/', false, {{4435, 8, 10, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Affichage de la longueur d'un segment
    {175, 0, '/', false, {{4437, 12, 1, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Affichage de l'aire d'un triangle
    {176, 0, '0', false, {{4489, 12, 1, 0}, {4618, 10, 94, 0}, {4617, 4, 0, 0}}},  // Affichage d'une mesure d'un angle géométrique
    {177, 0, '-', false, {{4542, 8, 12, 0}, {4627, 8, 12, 0}, {4530, 80, 1, LigneHaute}, {4531, 80, 0, LigneHaute}}},  // Images par projection sur droite parallèlement à droite
    {178, 0, '-', false, {{4628, 80, 0, LigneHaute|LigneFormule}, {4617, 4, 0, 0}}},  // Affichage d'un texte
    {210, 0, '1', false, {{4528, 4, 94, 0}, {4616, 6, 7, 0}}},  // Imprimer
};
// clang-format on

constexpr bool Trie() {
  for (std::size_t k = 1; k < std::size(Table); ++k)
    if (Table[k - 1].Genre >= Table[k].Genre) return false;
  return true;
}
static_assert(Trie());

}  // namespace

const LignesDuGenre* LignesDeGenre(int genre) {
  const auto* fin = std::end(Table);
  const auto* p = std::lower_bound(std::begin(Table), fin, genre,
                                   [](const LignesDuGenre& l, int g) { return l.Genre < g; });
  return p != fin && p->Genre == genre ? p : nullptr;
}

const LignesDuGenre* PremierGenre() { return Table; }
std::size_t NombreGenres() { return std::size(Table); }

}  // namespace kv
