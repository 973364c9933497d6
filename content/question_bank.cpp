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
    {.panel = 1, .shownNumber = 1, .page = 1, .passage = 1,
     .prompt = "1- La Constitución de 1832:",
     .choices = {"A- Dio poderes amplios al presidente",
                 "B- Dividió el territorio en Departamentos",
                 "C-Permitió que todas las personas votaran en las elecciones",
                 "D- Estableció como capital a la Nueva Granada"},
     .slotOf = {A, B, C, D}},
    {.panel = 2, .shownNumber = 2, .page = 1, .passage = 1,
     .prompt = "2- La Constitución de 1832 fue de carácter:",
     .choices = {"C- Republicano y centralista", "B- Monárquico y católico",
                 "A- Federal y parlamentario", "D- Confederal y descentralizado"},
     .slotOf = {C, B, A, D}},
    {.panel = 3, .shownNumber = 3, .page = 1, .passage = 1,
     .prompt = "3-Para la vigencia de la Constitución de 1832",
     .choices = {"B- El presidente y los gobernadores gobernaron por igual período de tiempo",
                 "C-El presidente ordenaba cuánto tiempo debían estar los gobernadores",
                 "D-Los gobernadores eran nombrados por el senado y la cámara",
                 "A-Los hacendados y los letrados elegían a los gobernadores"},
     .slotOf = {B, C, D, A}},
    {.panel = 4, .shownNumber = 4, .page = 1, .passage = 2,
     .prompt = "4- Durante el gobierno de Santander (1832-1837), con Venezuela y Ecuador:",
     .choices = {"B- Hubo tratados de límites y de deuda",
                 "C- Se formó otra vez la Gran Colombia", "D- Venezuela pagó toda la deuda externa",
                 "A- Se rompieron las relaciones y estalló la guerra"},
     .slotOf = {B, C, D, A}},
    {.panel = 5, .shownNumber = 5, .page = 1, .passage = 2,
     .prompt = "5- En la primera guerra civil (1839-1842) se enfrentaron:",
     .choices = {"A- El gobierno y los jefes regionales llamados supremos",
                 "B- Los partidos liberal y conservador ya organizados",
                 "C- La Nueva Granada, Venezuela y Ecuador",
                 "D- Los patriotas y el ejército español"},
     .slotOf = {A, B, C, D}},
    {.panel = 6, .shownNumber = 7, .page = 1, .passage = 2,
     .prompt = "7- Al estallar la guerra de los Supremos (1839):",
     .choices = {"C- Márquez era presidente", "B- Obando apoyaba al gobierno",
                 "A- Gobernaba Santander", "D- Herrán dirigía la rebelión"},
     .slotOf = {C, B, A, D}},
    {.panel = 7, .shownNumber = 6, .page = 1, .passage = 2,
     .prompt = "6- El gobierno de Santander (1832-1837) se caracterizó por:",
     .choices = {"A- Impulsar la educación y la industria", "B- Hacer la guerra a sus vecinos",
                 "C- Suprimir todos los impuestos", "D- Tolerar a los oficiales bolivarianos"},
     .slotOf = {A, B, C, D}},
    {.panel = 8, .shownNumber = 8, .page = 1, .passage = 3,
     .prompt = "8- Los gobiernos de la década de 1840 fueron llamados clericales porque:",
     .choices = {"B- Favorecían a la Iglesia",
                 "A- Los presidentes eran sacerdotes ordenados por el obispo",
                 "C- Expulsaron a los jesuitas", "D- Separaron la Iglesia del Estado"},
     .slotOf = {B, A, C, D}},
    {.panel = 9, .shownNumber = 9, .page = 1, .passage = 3,
     .prompt = "9- De la Constitución de 1843 puede decirse que",
     .choices = {"D- Era centralista y presidencialista", "C- Era liberal y Centralista",
                 "A- Era católica y liberal", "B- Otorgaba grandes poderes a las provincias"},
     .slotOf = {D, C, A, B}},
    {.panel = 10, .shownNumber = 10, .page = 1, .passage = 3,
     .prompt = "10- Las reformas de José Hilario López favorecieron a:",
     .choices = {"D- Esclavos y comerciantes", "B- La Iglesia católica",
                 "C- Las comunidades indígenas", "A- Los dueños de esclavos"},
     .slotOf = {D, B, C, A}},
    {.panel = 11, .shownNumber = 11, .page = 2, .passage = 3,
     .prompt = "11- El más probable significado de la palabra Confiscar es:",
     .choices = {"D-Quitarle algo a alguien", "A-Regalar algo a alguien", "B-Proteger algo",
                 "C- Aumentar el valor de algo"},
     .slotOf = {D, A, B, C}},
    {.panel = 12, .shownNumber = 12, .page = 2, .passage = 4,
     .prompt = "12- Los partidos liberal y conservador se diferencian principalmente:",
     .choices = {"C- El primero valora las libertades y el segundo las tradiciones",
                 "B- El primero apoya la pena de muerte y el segundo la rechaza",
                 "A- El primero apoya la esclavitud y el segundo la rechaza",
                 "D- El primero respeta las tradiciones y el segundo las libertades"},
     .slotOf = {C, B, A, D}},
    {.panel = 13, .shownNumber = 13, .page = 2, .passage = 4,
     .prompt = "13- La idea de libertad de cultos religiosos es de ",
     .choices = {"A- Origen liberal", "B-Origen conservador", "C-La Iglesia Católica",
                 "D- la religión Cristiana "},
     .slotOf = {A, B, C, D}},
    {.panel = 14, .shownNumber = 14, .page = 2, .passage = 4,
     .prompt = "14- ¿Cuál de las siguientes frases demuestra mejor la idea de Democracia?",
     .choices = {"B- Libertad de elegir y ser elegido", "A- Mantener la esclavitud",
                 "C- Suprimir la pena de muerte", "D- Limitar la libertad de las personas"},
     .slotOf = {B, A, C, D}},
    {.panel = 15, .shownNumber = 15, .page = 2, .passage = 5,
     .prompt = "15- La convención de Rionegro (1863) fue convocada por:",
     .choices = {"D- Tomás C. de Mosquera", "A- Rafael Núñez", "B- Mariano Ospina",
                 "C- Pedro A. Herrán"},
     .slotOf = {D, A, B, C}},
    {.panel = 16, .shownNumber = 16, .page = 2, .passage = 5,
     .prompt = "16- Siendo la de 1863 una Constitución Liberal; en ella:",
     .choices = {"C-Había separación entre la Iglesia y el Estado",
                 "B- La Religión Católica fue establecida como la Religión oficial",
                 "D-Se estableció la pena de muerte", "A-Se estableció la esclavitud"},
     .slotOf = {C, B, D, A}},
    {.panel = 17, .shownNumber = 17, .page = 2, .passage = 5,
     .prompt = "17- El presidente conservador Mariano Ospina apoyaba:",
     .choices = {"A- El orden y la Iglesia", "B- La libertad de cultos", "C- Un ejecutivo débil",
                 "D- La soberanía total de los estados"},
     .slotOf = {A, B, C, D}},
    {.panel = 18, .shownNumber = 18, .page = 2, .passage = 6,
     .prompt = "18- De los gobiernos de Rafael Núñez puede decirse que:",
     .choices = {"B- Impulsaron la Regeneración", "A- Dieron más poder a los estados",
                 "C- Duraron un solo período", "D- Separaron la Iglesia del Estado"},
     .slotOf = {B, A, C, D}},
    {.panel = 19, .shownNumber = 19, .page = 2, .passage = 6,
     .prompt = "19- De la Constitución de 1886 puede decirse que era:",
     .choices = {"A- Centralista y presidencialista", "B- Federalista y libertaria",
                 "C- Federalista y católica", "D- Centralista y Federalista"},
     .slotOf = {A, B, C, D}},
    {.panel = 20, .shownNumber = 20, .page = 2, .passage = 6,
     .prompt = "20- Uno de las grandes normas de la Constitución de 1886 fue:",
     .choices = {"D- División del estado en tres poderes: ejecutivo, legislativo y judicial",
                 "B- Elección de gobernadores por voto popular",
                 "A- Elección de alcaldes por voto popular",
                 "C-Respeto de la libertad de prensa y de culto religioso"},
     .slotOf = {D, B, A, C}},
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
