#include "passages.h"

#include <cstddef>
#include <stdexcept>

namespace content {

namespace {

// Passages 1 to 5 come already broken into short lines, trailing spaces included, and the box
// shows them as they are.
constexpr std::string_view Text1 =
    "TEXTO PARA RESPONDER LAS PREGUNTAS 1-3\r\n"
    "En 1831, disuelta la Gran Colombia, la Convención Granadina creó el Estado\r\n"
    "de la Nueva Granada, con capital en Bogotá, y en 1832 eligió presidente a \r\n"
    "Francisco de Paula Santander y vicepresidente a José Ignacio de Márquez. \r\n"
    "Según la Constitución de 1832:\r\n"
    "1. El país se dividió en provincias, con un gobierno republicano y centralista.\r\n"
    "2. El presidente tenía poderes amplios, pero los limitaban un Congreso fuerte\r\n"
    "y un Consejo de Estado elegido por este.\r\n"
    "3. El presidente gobernaba cuatro años, sin reelección inmediata.\r\n"
    "4. El ejecutivo nombraba a los gobernadores, también por cuatro años, a\r\n"
    "propuesta de la cámara de cada provincia. \r\n"
    "5. Votaban los hombres mayores de edad con medios de vida propios.\r\n"
    "6. El Congreso tenía un Senado y una Cámara de Representantes.\r\n";

constexpr std::string_view Text2 = "TEXTO PARA RESPONDER LAS PREGUNTAS 4\r\n"
                                   "-7\r\n"
                                   "Francisco de Paula Santander gobernó de 1832 a\r\n"
                                   "1837. Con Venezuela y Ecuador hubo tratados de\r\n"
                                   "límites y de deuda: con Ecuador, el de Pasto en\r\n"
                                   "1832, y con Venezuela, el de límites de 1833, que\r\n"
                                   "el congreso venezolano nunca ratificó. En 1834 la\r\n"
                                   "Nueva Granada y Venezuela firmaron un convenio\r\n"
                                   "sobre la deuda externa de la Gran Colombia, al que\r\n"
                                   "Ecuador se unió después: la Nueva Granada asumió\r\n"
                                   "el 50 %, Venezuela el 28,5 % y Ecuador el 21,5 %. \r\n"
                                   "Santander ordenó la hacienda pública con un\r\n"
                                   "presupuesto cuidadoso, aunque con impuestos altos.\r\n"
                                   "Su gobierno impulsó la educación y la industria:\r\n"
                                   "abrió escuelas y colegios, apoyó las\r\n"
                                   "universidades, sostuvo el Museo Nacional y el\r\n"
                                   "Observatorio Astronómico y fomentó fábricas de\r\n"
                                   "vidrio, loza y tejidos. En 1834 una ley adoptó el\r\n"
                                   "escudo de armas. \r\n"
                                   "Santander apartó del ejército a los oficiales\r\n"
                                   "fieles a Bolívar y castigó con fusilamientos la\r\n"
                                   "conspiración de 1833. Esos rencores dividieron al\r\n"
                                   "país y pesaron después en la primera guerra civil. \r\n"
                                   "José Ignacio de Márquez, un civil, gobernó de 1837\r\n"
                                   "a 1841. En 1839 una ley cerró los conventos\r\n"
                                   "pequeños de Pasto y destinó sus bienes a la\r\n"
                                   "educación. Pasto se levantó en armas y comenzó la\r\n"
                                   "guerra de los Supremos (1839-1842), que en 1840 se\r\n"
                                   "extendió por el país. Márquez era el presidente\r\n"
                                   "cuando estalló. No la hicieron los partidos, que\r\n"
                                   "aún no existían: fue el gobierno contra los jefes\r\n"
                                   "regionales llamados supremos, muchos de ellos\r\n"
                                   "hacendados; el más conocido era José María Obando,\r\n"
                                   "caudillo militar del sur. A los partidarios del\r\n"
                                   "gobierno los llamaban ministeriales. Los generales\r\n"
                                   "Pedro Alcántara Herrán y Tomás Cipriano de\r\n"
                                   "Mosquera defendieron al gobierno y vencieron. Los\r\n"
                                   "vencedores concluyeron que el presidente\r\n"
                                   "necesitaba más poder. \r\n";

constexpr std::string_view Text3 = "TEXTO PARA RESPONDER LAS PREGUNTAS 8\r\n"
                                   "-11 .\r\n"
                                   "El general Pedro Alcántara Herrán fue\r\n"
                                   "elegido presidente en 1841 y gobernó\r\n"
                                   "hasta 1845. En 1843 se hizo un censo. \r\n"
                                   "La Constitución de 1843 fue centralista\r\n"
                                   "y presidencialista, y de espíritu\r\n"
                                   "conservador, no liberal: dio más poder\r\n"
                                   "al presidente, que nombraba a los\r\n"
                                   "gobernadores de las provincias; las\r\n"
                                   "provincias perdieron autonomía, y la\r\n"
                                   "católica fue la única religión cuyo\r\n"
                                   "culto sostenía y protegía la república. \r\n"
                                   "Mariano Ospina Rodríguez, secretario de\r\n"
                                   "Herrán, reformó la educación en 1842, y\r\n"
                                   "en 1844 volvieron los jesuitas. Como\r\n"
                                   "los gobiernos de esos años favorecían a\r\n"
                                   "la Iglesia, sus opositores los llamaron\r\n"
                                   "clericales. \r\n"
                                   "Con Tomás Cipriano de Mosquera\r\n"
                                   "(1845-1849) comenzó el libre comercio,\r\n"
                                   "por el arancel de 1847, y una ley de\r\n"
                                   "1848 acabó desde 1850 con el monopolio\r\n"
                                   "del tabaco. \r\n"
                                   "José Hilario López, liberal, gobernó de\r\n"
                                   "1849 a 1853 e hizo grandes reformas:\r\n"
                                   "siguió con el libre comercio y bajó los\r\n"
                                   "impuestos de aduana, expulsó a los\r\n"
                                   "jesuitas en 1850, abolió la pena de\r\n"
                                   "muerte por delitos políticos, suprimió\r\n"
                                   "el diezmo en 1851, permitió vender las\r\n"
                                   "tierras de los resguardos indígenas y\r\n"
                                   "dio libertad de prensa. En 1850 una ley\r\n"
                                   "estableció la libertad de enseñanza.\r\n"
                                   "Ese año empezó la Comisión Corográfica,\r\n"
                                   "que bajo Agustín Codazzi hizo mapas de\r\n"
                                   "las provincias; Codazzi murió en 1859\r\n"
                                   "sin terminar la obra. La ley del 21 de\r\n"
                                   "mayo de 1851 dio la libertad a todos\r\n"
                                   "los esclavos desde el 1 de enero de\r\n"
                                   "1852. \r\n"
                                   "Las reformas siguieron después: la\r\n"
                                   "Constitución de 1853 dio libertad de\r\n"
                                   "cultos, y la ley del 15 de junio de\r\n"
                                   "1853 separó la Iglesia del Estado. En\r\n"
                                   "1861 un decreto de Mosquera ordenó\r\n"
                                   "confiscar los bienes de la Iglesia: la\r\n"
                                   "nación se quedó con sus tierras y\r\n"
                                   "casas, y a cambio le pagaba una renta\r\n"
                                   "del 6 % de su valor. \r\n"
                                   "Las reformas de López favorecieron a\r\n"
                                   "los esclavos y a los comerciantes.\r\n"
                                   "Perjudicaron a los dueños de esclavos,\r\n"
                                   "a la Iglesia, que perdió el diezmo, y a\r\n"
                                   "las comunidades indígenas, que\r\n"
                                   "perdieron tierras. \r\n";

constexpr std::string_view Text4 = "TEXTO PARA RESPONDER LAS PREGUNTAS 12-\r\n"
                                   "14---EL ORIGEN DE LOS PARTIDOS POLÍTICOS\r\n"
                                   "Un partido político es un grupo de ciudadanos que\r\n"
                                   "comparten ideas sobre cómo gobernar y buscan\r\n"
                                   "llegar al poder por medio de las elecciones. En\r\n"
                                   "una democracia los ciudadanos tienen la libertad\r\n"
                                   "de elegir a sus gobernantes y de ser elegidos. \r\n"
                                   "Después de la independencia se formaron en la\r\n"
                                   "Nueva Granada dos grupos con ideas diferentes. De\r\n"
                                   "los seguidores de Santander salió en buena parte\r\n"
                                   "el partido liberal, y de los ministeriales, los\r\n"
                                   "partidarios del gobierno en la guerra de los\r\n"
                                   "Supremos, el conservador. Sus ideas eran estas:\r\n"
                                   "LIBERALES: \r\n"
                                   "1. Cambio de las tradiciones de la Colonia.\r\n"
                                   "2. Libertad total de prensa.\r\n"
                                   "3. Abolición de la esclavitud.\r\n"
                                   "4. Separación de la Iglesia y el Estado, con\r\n"
                                   "libertad de cultos.\r\n"
                                   "5. Libertad de enseñanza.\r\n"
                                   "6. Libre comercio, sin monopolios.\r\n"
                                   "7. Abolición de la pena de muerte.\r\n"
                                   "8. Amplias libertades personales. \r\n"
                                   "CONSERVADORES: \r\n"
                                   "1. Respeto a las tradiciones.\r\n"
                                   "2. Libertad de prensa, pero con límites.\r\n"
                                   "3. Su programa no pedía la esclavitud, pero muchos\r\n"
                                   "conservadores del Cauca, dueños de esclavos, se\r\n"
                                   "opusieron a la abolición.\r\n"
                                   "4. Defensa del lugar de la Iglesia y rechazo a\r\n"
                                   "separarla del Estado.\r\n"
                                   "5. Educación religiosa, guiada por la Iglesia.\r\n"
                                   "6. Comercio con orden y respeto a la propiedad.\r\n"
                                   "7. Defensa de la pena de muerte.\r\n"
                                   "8. El orden y la autoridad antes que las\r\n"
                                   "libertades personales.\r\n"
                                   "En resumen, los liberales valoraban ante todo las\r\n"
                                   "libertades, y los conservadores, las tradiciones. \r\n"
                                   "El programa liberal lo publicó Ezequiel Rojas en\r\n"
                                   "«El Aviso», en julio de 1848. El conservador lo\r\n"
                                   "publicaron Mariano Ospina Rodríguez y José Eusebio\r\n"
                                   "Caro en «La Civilización», en octubre de 1849.\r\n"
                                   "Desde entonces los dos partidos se disputaron el\r\n"
                                   "poder en elecciones y guerras civiles. \r\n";

constexpr std::string_view Text5 = "TEXTO PARA RESPONDER LAS PREGUNTAS 15-17\r\n"
                                   "LA CONSTITUCIÓN DE RIONEGRO\r\n"
                                   "En 1857 llegó a la presidencia el\r\n"
                                   "conservador Mariano Ospina Rodríguez, que\r\n"
                                   "gobernó hasta 1861. Ospina, uno de los\r\n"
                                   "fundadores del partido conservador, defendía\r\n"
                                   "el orden, la autoridad y la Iglesia. En su\r\n"
                                   "gobierno, la Constitución de 1858 creó la\r\n"
                                   "Confederación Granadina, formada por ocho\r\n"
                                   "estados. \r\n"
                                   "En 1859 una ley permitió al gobierno central\r\n"
                                   "vigilar las elecciones de los estados. Los\r\n"
                                   "liberales la vieron como un ataque a los\r\n"
                                   "estados, y en 1860 se levantó en armas Tomás\r\n"
                                   "Cipriano de Mosquera, gobernador del Cauca y\r\n"
                                   "ya aliado de los liberales. En julio de 1861\r\n"
                                   "Mosquera tomó Bogotá y derrocó al gobierno\r\n"
                                   "conservador. La guerra terminó en 1862. \r\n"
                                   "Mosquera, vencedor de la guerra, convocó la\r\n"
                                   "convención, que se reunió a comienzos de\r\n"
                                   "1863 en Rionegro, Antioquia, presidida por\r\n"
                                   "Francisco Javier Zaldúa. Mientras sesionaba,\r\n"
                                   "gobernó un Ministerio Ejecutivo de cinco\r\n"
                                   "miembros. La mayoría eran liberales\r\n"
                                   "radicales, los más decididos a reducir el\r\n"
                                   "poder del gobierno central, y escribieron el\r\n"
                                   "texto en parte para frenar a Mosquera,\r\n"
                                   "nombrado presidente provisional el 14 de\r\n"
                                   "mayo. \r\n"
                                   "La Constitución del 8 de mayo de 1863 fue\r\n"
                                   "liberal y federal. Sus puntos principales\r\n"
                                   "fueron:\r\n"
                                   "a. El país se llamó Estados Unidos de\r\n"
                                   "Colombia, con nueve estados soberanos.\r\n"
                                   "b. El poder ejecutivo fue débil.\r\n"
                                   "c. Cada estado tenía sus propias leyes.\r\n"
                                   "d. La Iglesia siguió separada del Estado,\r\n"
                                   "como desde 1853, y quedó bajo su vigilancia;\r\n"
                                   "no hubo religión oficial.\r\n"
                                   "e. Cada estado podía aceptar por ley el\r\n"
                                   "matrimonio civil y el divorcio.\r\n"
                                   "f. Se abolió la pena de muerte.\r\n"
                                   "g. Libertad de prensa y de palabra, y de\r\n"
                                   "comerciar con armas y portarlas.\r\n"
                                   "h. Cada estado tenía su propio ejército.\r\n"
                                   "i. El presidente gobernaba solo dos años,\r\n"
                                   "sin reelección inmediata.\r\n"
                                   "Estas normas trajeron un gobierno central\r\n"
                                   "muy débil. Los presidentes, con períodos tan\r\n"
                                   "cortos y poco poder, no podían mantener el\r\n"
                                   "orden, y hubo frecuentes guerras entre los\r\n"
                                   "estados y dentro de ellos. \r\n"
                                   "Muchos pensaron entonces que el país\r\n"
                                   "necesitaba orden y unidad. En 1878 Rafael\r\n"
                                   "Núñez dijo que había que escoger entre una\r\n"
                                   "«regeneración administrativa fundamental» y\r\n"
                                   "la catástrofe. Así nació el movimiento\r\n"
                                   "llamado la Regeneración, que él mismo\r\n"
                                   "encabezó. \r\n";

// Kept one source line per passage line, long as they are: the box wraps them.
// clang-format off
constexpr std::string_view Text6 =
    "TEXTO PARA RESPONDER LAS PREGUNTAS 18-20\r\n"
    "Rafael Núñez fue elegido presidente cuatro veces. Gobernó de 1880 a 1882 y de 1884 a 1886. En el período de 1886 a 1892 dejó a menudo el mando a los designados. El de 1892 a 1898 no lo asumió nunca: lo gobernó entero el vicepresidente Miguel Antonio Caro.\r\n"
    "Sus gobiernos impulsaron la Regeneración, un movimiento de liberales moderados y conservadores que quería acabar con los desórdenes del federalismo y devolver al país la unidad, la autoridad y la alianza con la Iglesia.\r\n"
    "En 1885 los liberales radicales se levantaron en armas y fueron derrotados. Núñez declaró entonces que la Constitución de 1863 había dejado de existir, y un Consejo Nacional de Delegatarios preparó una nueva.\r\n"
    "La Constitución del 5 de agosto de 1886, que con varias reformas rigió hasta 1991, llamó al país República de Colombia. Fue centralista y presidencialista, muy distinta de la de Rionegro.\r\n"
    "Se acabó el federalismo: los estados se convirtieron en departamentos, y el presidente nombraba a sus gobernadores. Los gobernadores, a su vez, nombraban a los alcaldes, que no eran elegidos por el pueblo.\r\n"
    "El presidente tuvo un período de seis años y amplias facultades. Como en las constituciones anteriores, el Estado siguió dividido en tres poderes o ramas: ejecutivo, legislativo y judicial.\r\n"
    "La religión católica fue declarada la de la nación, y las autoridades debían protegerla; los demás cultos solo se permitían si no eran contrarios a la moral cristiana. La Iglesia recuperó así un lugar central en la vida del país.\r\n"
    "Las libertades quedaron restringidas, también las de prensa y de cultos. La ley castigaba lo que la prensa publicara contra el orden, y el gobierno la vigilaba de cerca. Solo el gobierno podía tener armas de guerra.\r\n"
    "La Constitución creó además el estado de sitio: en caso de guerra o de grave desorden, el presidente podía declararlo y gobernar con poderes especiales, suspendiendo algunas libertades.\r\n"
    "En 1887 el gobierno firmó un Concordato con la Santa Sede, que dio a la Iglesia un papel principal en la educación y en la vida civil, y selló el fin de la separación entre la Iglesia y el Estado que venía desde 1853.\r\n";
// clang-format on

// clang-format off
constexpr std::array Passages = std::to_array<Passage>({
    {.id = 1, .page = 1, .box = "Text1", .button = "Comtextoamarillo",
     .buttonBox = {456, 176, 113, 25}, .buttonPoints = 12, .buttonColour = 0xFFFF00,
     .firstQuestion = 1, .lastQuestion = 3, .text = Text1, .background = 0xFFFF80,
     .indicator = IndicatorLook{"Texto para responder las preguntas 1-3", 0xFF8000, 0x000000}},
    {.id = 2, .page = 1, .box = "Text2", .button = "Comtextoazul",
     .buttonBox = {456, 200, 113, 25}, .buttonPoints = 12, .buttonColour = 0x00C0C0,
     .firstQuestion = 4, .lastQuestion = 7, .text = Text2, .background = 0x0000C0,
     .textColour = 0xFFFF00,
     .indicator = IndicatorLook{"Texto para responder las preguntas 4-7", 0x0000FF, 0xFFFF00},
     .headingLines = 2},
    {.id = 3, .page = 1, .box = "Text3", .button = "Comtextorojo",
     .buttonBox = {456, 224, 113, 25}, .buttonPoints = 12, .buttonColour = 0xFF8080,
     .firstQuestion = 8, .lastQuestion = 11, .text = Text3, .background = 0xFF8080,
     .indicator = IndicatorLook{"Texto para responder las prguntas 8-11", 0x000000, 0xFF8080},
     .headingLines = 2},
    {.id = 4, .page = 2, .box = "patriaboba", .button = "textopatriaboba",
     .buttonBox = {504, 400, 97, 25}, .buttonPoints = 9.75, .buttonColour = 0xFF8000,
     .firstQuestion = 12, .lastQuestion = 14, .text = Text4, .background = 0xFF8000,
     .tooltip = true, .headingLines = 2},
    {.id = 5, .page = 2, .box = "textonaranjado", .button = "comtextonaranjado",
     .buttonBox = {504, 424, 97, 33}, .buttonPoints = 9.75, .buttonColour = 0x00C000,
     .firstQuestion = 15, .lastQuestion = 17, .text = Text5, .background = 0x004000,
     .textColour = 0xFFFF00, .tooltip = true,
     .headingLines = 2},
    {.id = 6, .page = 2, .box = "textocafe", .button = "comtextocafe",
     .buttonBox = {504, 456, 97, 33}, .buttonPoints = 9.75, .buttonColour = 0x00FFFF,
     .firstQuestion = 18, .lastQuestion = 20, .text = Text6, .background = 0x00C0C0,
     .textColour = 0x000000, .tooltip = true},
});
// clang-format on
static_assert(Passages.size() == PassageCount, "one passage for each of the PassageCount buttons");

} // namespace

const std::array<Passage, PassageCount> &passages()
{
    return Passages;
}

std::optional<std::string> tooltip(const Passage &passage)
{
    if (!passage.tooltip)
        return std::nullopt;
    return "Texto para responder las preguntas " + std::to_string(passage.firstQuestion) + '-' +
           std::to_string(passage.lastQuestion);
}

std::string_view heading(const Passage &passage)
{
    std::size_t end = 0;
    for (int line = 0; line < passage.headingLines; ++line)
        end = passage.text.find("\r\n", line == 0 ? 0 : end + 2);
    return passage.text.substr(0, end);
}

const Passage &passage(int id)
{
    if (id < 1 || id > PassageCount)
        throw std::out_of_range("no such passage");
    return Passages[static_cast<std::size_t>(id - 1)];
}

} // namespace content
