#include "question_bank.h"

#include <algorithm>
#include <stdexcept>

namespace content {

namespace {

using enum Slot;

// Choices are listed in stored order (correct one first); slotOf places each
// one. The texts carry their own display letter.
// clang-format off
constexpr auto Bank = std::to_array<Question>({
    {1, 1, 1, "1- La Constitución de 1832:",
     {"A- Dio poderes amplios al presidente", "B- Dividió el territorio en Departamentos",
      "C-Permitió que todas las personas votaran en las elecciones",
      "D- Estableció como capital a la Nueva Granada"},
     {A, B, C, D}, 1},
    {2, 2, 1, "2- La Constitución de 1832 fue de carácter:",
     {"C- Republicano y centralista", "B- Monárquico y católico", "A- Federal y parlamentario",
      "D- Confederal y descentralizado"},
     {C, B, A, D}, 1},
    {3, 3, 1, "3-Para la vigencia de la Constitución de 1832",
     {"B- El presidente y los gobernadores gobernaron por igual período de tiempo",
      "C-El presidente ordenaba cuánto tiempo debían estar los gobernadores",
      "D-Los gobernadores eran nombrados por el senado y la cámara",
      "A-Los hacendados y los letrados elegían a los gobernadores"},
     {B, C, D, A}, 1},
    {4, 4, 1, "4- Durante el gobierno de Santander (1832-1837), con Venezuela y Ecuador:",
     {"B- Hubo tratados de límites y de deuda", "C- Se formó otra vez la Gran Colombia",
      "D- Venezuela pagó toda la deuda externa",
      "A- Se rompieron las relaciones y estalló la guerra"},
     {B, C, D, A}, 2},
    {5, 5, 1, "5- En la primera guerra civil (1839-1842) se enfrentaron:",
     {"A- El gobierno y los jefes regionales llamados supremos",
      "B- Los partidos liberal y conservador ya organizados",
      "C- La Nueva Granada, Venezuela y Ecuador",
      "D- Los patriotas y el ejército español"},
     {A, B, C, D}, 2},
    {6, 7, 1, "7- Al estallar la guerra de los Supremos (1839):",
     {"C- Márquez era presidente", "B- Obando apoyaba al gobierno", "A- Gobernaba Santander",
      "D- Herrán dirigía la rebelión"},
     {C, B, A, D}, 2},
    {7, 6, 1, "6- El gobierno de Santander (1832-1837) se caracterizó por:",
     {"A- Impulsar la educación y la industria", "B- Hacer la guerra a sus vecinos",
      "C- Suprimir todos los impuestos", "D- Tolerar a los oficiales bolivarianos"},
     {A, B, C, D}, 2},
    {8, 8, 1, "8- Los gobiernos de la década de 1840 fueron llamados clericales porque:",
     {"B- Favorecían a la Iglesia", "A- Los presidentes eran sacerdotes ordenados por el obispo",
      "C- Expulsaron a los jesuitas", "D- Separaron la Iglesia del Estado"},
     {B, A, C, D}, 3},
    {9, 9, 1, "9- De la Constitución de 1843 puede decirse que",
     {"D- Era centralista y presidencialista", "C- Era liberal y Centralista",
      "A- Era católica y liberal", "B- Otorgaba grandes poderes a las provincias"},
     {D, C, A, B}, 3},
    {10, 10, 1, "10- Las reformas de José Hilario López favorecieron a:",
     {"D- Esclavos y comerciantes", "B- La Iglesia católica", "C- Las comunidades indígenas",
      "A- Los dueños de esclavos"},
     {D, B, C, A}, 3},
    {11, 11, 2, "11- El más probable significado de la palabra Confiscar es:",
     {"D-Quitarle algo a alguien", "A-Regalar algo a alguien", "B-Proteger algo",
      "C- Aumentar el valor de algo"},
     {D, A, B, C}, 3},
    {12, 12, 2, "12- Los partidos liberal y conservador se diferencian principalmente:",
     {"C- El primero valora las libertades y el segundo las tradiciones",
      "B- El primero apoya la pena de muerte y el segundo la rechaza",
      "A- El primero apoya la esclavitud y el segundo la rechaza",
      "D- El primero respeta las tradiciones y el segundo las libertades"},
     {C, B, A, D}, 4},
    {13, 13, 2, "13- La idea de libertad de cultos religiosos es de ",
     {"A- Origen liberal", "B-Origen conservador", "C-La Iglesia Católica",
      "D- la religión Cristiana "},
     {A, B, C, D}, 4},
    {14, 14, 2, "14- ¿Cuál de las siguientes frases demuestra mejor la idea de Democracia?",
     {"B- Libertad de elegir y ser elegido", "A- Mantener la esclavitud",
      "C- Suprimir la pena de muerte", "D- Limitar la libertad de las personas"},
     {B, A, C, D}, 4},
    {15, 15, 2, "15- La convención de Rionegro (1863) fue convocada por:",
     {"D- Tomás C. de Mosquera", "A- Rafael Núñez", "B- Mariano Ospina", "C- Pedro A. Herrán"},
     {D, A, B, C}, 5},
    {16, 16, 2, "16- Siendo la de 1863 una Constitución Liberal; en ella:",
     {"C-Había separación entre la Iglesia y el Estado",
      "B- La Religión Católica fue establecida como la Religión oficial",
      "D-Se estableció la pena de muerte", "A-Se estableció la esclavitud"},
     {C, B, D, A}, 5},
    {17, 17, 2, "17- El presidente conservador Mariano Ospina apoyaba:",
     {"A- El orden y la Iglesia", "B- La libertad de cultos", "C- Un ejecutivo débil",
      "D- La soberanía total de los estados"},
     {A, B, C, D}, 5},
    {18, 18, 2, "18- De los gobiernos de Rafael Núñez puede decirse que:",
     {"B- Impulsaron la Regeneración", "A- Dieron más poder a los estados",
      "C- Duraron un solo período", "D- Separaron la Iglesia del Estado"},
     {B, A, C, D}, 6},
    {19, 19, 2, "19- De la Constitución de 1886 puede decirse que era:",
     {"A- Centralista y presidencialista", "B- Federalista y libertaria",
      "C- Federalista y católica", "D- Centralista y Federalista"},
     {A, B, C, D}, 6},
    {20, 20, 2, "20- Uno de las grandes normas de la Constitución de 1886 fue:",
     {"D- División del estado en tres poderes: ejecutivo, legislativo y judicial",
      "B- Elección de gobernadores por voto popular", "A- Elección de alcaldes por voto popular",
      "C-Respeto de la libertad de prensa y de culto religioso"},
     {D, B, A, C}, 6},
});
// clang-format on
static_assert(Bank.size() == QuestionBank::Count,
              "the bank lists one question for each of QuestionBank::Count panels");

} // namespace

int Question::choiceInSlot(Slot slot) const
{
    const auto it = std::find(slotOf.begin(), slotOf.end(), slot);
    return static_cast<int>(it - slotOf.begin());
}

QuestionBank::QuestionBank(const std::array<Question, Count> &questions)
    : m_questions(questions)
{
}

const QuestionBank &QuestionBank::instance()
{
    static const QuestionBank bank(Bank);
    return bank;
}

const Question &QuestionBank::question(int panel) const
{
    if (panel < 1 || panel > Count)
        throw std::out_of_range("no such panel");
    return m_questions[static_cast<std::size_t>(panel - 1)];
}

} // namespace content
