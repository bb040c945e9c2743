<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AgeCaption</name>
    <message>
        <source>%1 Ma</source>
        <translation>%1 Ma</translation>
    </message>
</context>
<context>
    <name>Boundaries</name>
    <message>
        <source>Mid-ocean ridge</source>
        <translation>Dorsal mesoceánica</translation>
    </message>
    <message>
        <source>Subduction zone</source>
        <translation>Zona de subducción</translation>
    </message>
    <message>
        <source>Transform fault</source>
        <translation>Falla transformante</translation>
    </message>
    <message>
        <source>Other boundary</source>
        <translation>Otro límite</translation>
    </message>
    <message>
        <source>Plate %1</source>
        <translation>Placa %1</translation>
    </message>
    <message>
        <source>%1 plate (%2)</source>
        <comment>a plate&apos;s name and number</comment>
        <translation>Placa %1 (%2)</translation>
    </message>
    <message>
        <source>north</source>
        <translation>norte</translation>
    </message>
    <message>
        <source>north-east</source>
        <translation>noreste</translation>
    </message>
    <message>
        <source>east</source>
        <translation>este</translation>
    </message>
    <message>
        <source>south-east</source>
        <translation>sureste</translation>
    </message>
    <message>
        <source>south</source>
        <translation>sur</translation>
    </message>
    <message>
        <source>south-west</source>
        <translation>suroeste</translation>
    </message>
    <message>
        <source>west</source>
        <translation>oeste</translation>
    </message>
    <message>
        <source>north-west</source>
        <translation>noroeste</translation>
    </message>
    <message>
        <source>%1, moving %L2 cm a year towards the %3</source>
        <translation>%1, se mueve %L2 cm al año hacia el %3</translation>
    </message>
    <message>
        <source>Plate boundaries in the Pacific basin before about 150 million years ago are uncertain: their ridges lay between plates that no longer exist.</source>
        <translation>Los límites de placas de la cuenca del Pacífico de hace más de unos 150 millones de años son inciertos: sus dorsales estaban entre placas que ya no existen.</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Matthews et al. 2016: late Paleozoic to today</source>
        <translation>Matthews et al. 2016: del Paleozoico tardío a hoy</translation>
    </message>
    <message>
        <source>Merdith et al. 2021: Neoproterozoic to today</source>
        <translation>Merdith et al. 2021: del Neoproterozoico a hoy</translation>
    </message>
    <message>
        <source>PALEOMAP (Scotese 2016): Cryogenian to today</source>
        <translation type="vanished">PALEOMAP (Scotese 2016): del Criogénico a hoy</translation>
    </message>
    <message>
        <source>PALEOMAP (Scotese 2016): Tonian to today</source>
        <translation>PALEOMAP (Scotese 2016): del Tónico a hoy</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is given twice (%2 and %3): give it once</source>
        <translation>%1 se ha indicado dos veces (%2 y %3): indíquelo solo una vez</translation>
    </message>
    <message>
        <source>standard output is closed</source>
        <translation>la salida estándar está cerrada</translation>
    </message>
    <message>
        <source>cannot look up %1: a place name must be UTF-8</source>
        <translation>no se puede buscar %1: el nombre de un lugar debe estar en UTF-8</translation>
    </message>
    <message numerus="yes">
        <source>%1 is too long for a place name: at most %n characters</source>
        <translation type="vanished">
            <numerusform>%1 es demasiado largo para el nombre de un lugar: como máximo %n carácter</numerusform>
            <numerusform>%1 es demasiado largo para el nombre de un lugar: como máximo %n caracteres</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 does nothing with %2: only a GIF spans ages</source>
        <translation>%1 no hace nada con %2: solo un GIF abarca varias edades</translation>
    </message>
    <message>
        <source>%1 %2 reaches back %3 million years, not to %4 million years ago</source>
        <translation>%1 %2 llega hasta hace %3 millones de años, no hasta hace %4 millones de años</translation>
    </message>
    <message numerus="yes">
        <source>%1 marks at most %n places, not %2</source>
        <translation type="vanished">
            <numerusform>%1 marca como máximo %n lugar, no %2</numerusform>
            <numerusform>%1 marca como máximo %n lugares, no %2</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>no se puede escribir en la salida estándar: %1</translation>
    </message>
    <message>
        <source>%1 takes a whole number of million years from 0 to 410, not %2</source>
        <translation type="vanished">%1 admite un número entero de millones de años de 0 a 410, no %2</translation>
    </message>
    <message>
        <source>writing %1: frame %2 of %3</source>
        <translation>escribiendo %1: fotograma %2 de %3</translation>
    </message>
    <message>
        <source>cannot read the plate model: %1</source>
        <translation type="vanished">no se puede leer el modelo de placas: %1</translation>
    </message>
    <message>
        <source>cannot tell which place %1 is</source>
        <translation>no se sabe qué lugar es %1</translation>
    </message>
    <message>
        <source>cannot write %1: a file name must be UTF-8</source>
        <translation>no se puede escribir %1: el nombre de un archivo debe estar en UTF-8</translation>
    </message>
    <message>
        <source>cannot tell the format of %1: name it .png, .svg or .gif</source>
        <extracomment>The endings are the file types&apos; and stay as they are.</extracomment>
        <translation>no se reconoce el formato de %1: el nombre debe terminar en .png, .svg o .gif</translation>
    </message>
    <message>
        <source>%1 takes WIDTHxHEIGHT in pixels, not %2</source>
        <extracomment>WIDTHxHEIGHT is how the size is typed: translate WIDTH and HEIGHT, keep the x.</extracomment>
        <translation>%1 admite ANCHOxALTO en píxeles, no %2</translation>
    </message>
    <message>
        <source>%1 takes map or globe, not %2</source>
        <extracomment>&quot;map&quot; and &quot;globe&quot; are the values typed and stay in English.</extracomment>
        <translation type="vanished">%1 admite map o globe, no %2</translation>
    </message>
    <message>
        <source>%1 takes a longitude from -180 to 180 degrees east, not %2</source>
        <translation>%1 admite una longitud de -180 a 180 grados este, no %2</translation>
    </message>
    <message>
        <source>ignoring unknown argument %1</source>
        <translation>se ignora el argumento desconocido %1</translation>
    </message>
    <message>
        <source>unexpected argument %1: the program takes no file names</source>
        <translation>argumento inesperado %1: el programa no admite nombres de archivo</translation>
    </message>
    <message>
        <source>unknown option %1 (see --help)</source>
        <translation>opción desconocida %1 (véase --help)</translation>
    </message>
    <message>
        <source>unknown option %1 (did you mean %2?)</source>
        <translation>opción desconocida %1 (¿quiso decir %2?)</translation>
    </message>
    <message>
        <source>ignoring a value given to %1, which takes none: %2</source>
        <translation>se ignora un valor dado a %1, que no admite ninguno: %2</translation>
    </message>
    <message>
        <source>%1 takes no value, not %2</source>
        <translation>%1 no admite ningún valor: %2</translation>
    </message>
    <message>
        <source>ignoring an option without its value: %1</source>
        <translation>se ignora una opción sin su valor: %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 necesita un valor</translation>
    </message>
    <message>
        <source>%1 and %2 are two actions: give one at a time</source>
        <translation>%1 y %2 son dos acciones: indique solo una</translation>
    </message>
    <message>
        <source>%1 does nothing alone: give --export FILE or --where NAME</source>
        <translation>%1 no hace nada por sí sola: indique --export FILE o --where NAME</translation>
    </message>
    <message>
        <source>%1 does nothing with %2</source>
        <translation>%1 no hace nada con %2</translation>
    </message>
    <message>
        <source>open the explorer (any age, live) on its own</source>
        <translation>abre solo el explorador (cualquier edad, interactivo)</translation>
    </message>
    <message>
        <source>the age in whole million years, 0 to 410 (default 0)</source>
        <translation type="vanished">la edad en millones de años enteros, de 0 a 410 (por defecto 0)</translation>
    </message>
    <message>
        <source>write the map at --age to FILE and exit, without a window; FILE ends in .png, .svg or .gif</source>
        <translation>escribe el mapa de --age en FILE y termina, sin ventana; FILE termina en .png, .svg o .gif</translation>
    </message>
    <message>
        <source>the picture&apos;s size in pixels (default 1236x1000; at most 8000 wide and 8000 high, a GIF 2000 x 2000)</source>
        <translation>el tamaño de la imagen en píxeles (por defecto 1236x1000; como máximo 8000 de ancho y 8000 de alto, un GIF 2000 x 2000)</translation>
    </message>
    <message>
        <source>the pictures&apos; map (default) or the globe</source>
        <translation type="vanished">el mapa plano, como en las imágenes (por defecto), o el globo</translation>
    </message>
    <message>
        <source>the map&apos;s centre meridian or the longitude the globe faces, -180 to 180 degrees east (default 25)</source>
        <translation>el meridiano central del mapa o la longitud hacia la que mira el globo, de -180 a 180 grados este (por defecto 25)</translation>
    </message>
    <message>
        <source>mark a place with a pin; may be given more than once</source>
        <translation>marca un lugar con un marcador; puede indicarse más de una vez</translation>
    </message>
    <message>
        <source>a GIF&apos;s span, in 1 million year steps (default: from --age, or 225 without it, to 0)</source>
        <translation>las edades de un GIF, en pasos de 1 millón de años (por defecto: desde --age, o 225 sin ella, hasta 0)</translation>
    </message>
    <message>
        <source>print where NAME was at --age as &quot;LAT LON&quot; in degrees (north and east positive) and exit</source>
        <translation>imprime dónde estaba NAME en --age como «LAT LON» en grados (norte y este positivos) y termina</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>imprime esta ayuda y termina</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>imprime la versión y termina</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...</source>
        <translation>Uso: %1 [OPCIÓN]...</translation>
    </message>
    <message>
        <source>A viewer of continental drift. With no options it opens its window.</source>
        <translation>Un visor de la deriva continental. Sin opciones abre su ventana.</translation>
    </message>
    <message>
        <source>Once any option is given the arguments are one command: an unknown option, a missing value, two of --export, --where and --explore, or a value that cannot be used is one line on standard error and exit code 2, with no file and no window. Ctrl+C stops an export and leaves no file; a GIF shows its progress on a terminal.</source>
        <translation>En cuanto se indica una opción, los argumentos forman una sola orden: una opción desconocida, un valor que falta, dos de --export, --where y --explore, o un valor que no se puede usar da una línea en la salida de error estándar y el código de salida 2, sin archivo y sin ventana. Ctrl+C detiene una exportación y no deja ningún archivo; un GIF muestra su progreso en un terminal.</translation>
    </message>
    <message>
        <source>%1 takes one of %2, not %3</source>
        <translation>%1 admite uno de %2, no %3</translation>
    </message>
    <message>
        <source>%1 takes a whole number of million years from 0 to %2 (the span of %3), not %4</source>
        <translation>%1 admite un número entero de millones de años de 0 a %2 (la edad más antigua de %3), no %4</translation>
    </message>
    <message>
        <source>cannot read the plate model %1: %2</source>
        <translation>no se puede leer el modelo de placas %1: %2</translation>
    </message>
    <message>
        <source>the age in whole million years, 0 to the model&apos;s span (410 for the default model; default 0)</source>
        <translation type="vanished">la edad en millones de años enteros, de 0 a la edad más antigua del modelo (410 en el modelo por defecto; por defecto 0)</translation>
    </message>
    <message>
        <source>the plate model for --export, --where and --explore (default matthews2016); ages run 0 to its span</source>
        <translation>el modelo de placas de --export, --where y --explore (por defecto matthews2016); las edades van de 0 a la más antigua que abarca</translation>
    </message>
    <message>
        <source>outline a second model&apos;s land over the exported map</source>
        <translation>dibuja el contorno de las tierras de un segundo modelo sobre el mapa exportado</translation>
    </message>
    <message>
        <source>print each model&apos;s id, span and citation and exit</source>
        <translation>imprime el identificador, las edades que abarca y la cita de cada modelo y termina</translation>
    </message>
    <message>
        <source>%1 draws the tracks of the places given with %2</source>
        <translation>%1 dibuja las trayectorias de los lugares dados con %2</translation>
    </message>
    <message>
        <source>draw the track of each --place through the ages</source>
        <translation>dibuja la trayectoria de cada --place a lo largo del tiempo</translation>
    </message>
    <message numerus="yes">
        <source>%n Ma</source>
        <comment>a model&apos;s span in --list-models: millions of years</comment>
        <translation>
            <numerusform>%n Ma</numerusform>
            <numerusform>%n Ma</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 takes map, world or globe, not %2</source>
        <extracomment>&quot;map&quot;, &quot;world&quot; and &quot;globe&quot; are the values typed and stay in English.</extracomment>
        <translation>%1 admite map, world o globe, no %2</translation>
    </message>
    <message>
        <source>the pictures&apos; map, cut off at its sides (default), the whole world on one map, or the globe</source>
        <translation>el mapa plano como en las imágenes, cortado a los lados (por defecto), el mundo entero en un mapa o el globo</translation>
    </message>
    <message>
        <source>%1 is %2 million years ago, beyond the span of %3 (0 to %4)</source>
        <translation>%1 fue hace %2 millones de años, más allá de las edades que abarca %3 (0 a %4)</translation>
    </message>
    <message>
        <source>%1 takes a whole number of million years from 0 to %2 or a named age (see --help), not %3 (did you mean %4?)</source>
        <translation>%1 admite un número entero de millones de años de 0 a %2 o una edad con nombre (véase --help), no %3 (¿quiso decir %4?)</translation>
    </message>
    <message>
        <source>the age in whole million years, 0 to the model&apos;s span (410 for the default model; default 0), or a named age (below)</source>
        <translation>la edad en millones de años enteros, de 0 a la edad más antigua del modelo (410 en el modelo por defecto; por defecto 0), o una edad con nombre (véase abajo)</translation>
    </message>
    <message>
        <source>draw today&apos;s coastlines, where they lie now, faint over the map</source>
        <translation>dibuja tenues sobre el mapa las costas actuales, donde están hoy</translation>
    </message>
    <message>
        <source>draw and name the tropics and the polar circles (at today&apos;s 23.44 and 66.56 degrees) and label the parallels at the map&apos;s edge</source>
        <translation>dibuja y nombra los trópicos y los círculos polares (en los 23,44 y 66,56 grados actuales) y rotula los paralelos en el borde del mapa</translation>
    </message>
    <message>
        <source>add a key of the symbols shown on the map</source>
        <translation>añade una leyenda de los símbolos del mapa</translation>
    </message>
    <message>
        <source>Named ages: --age, --from and --to also take the name of an event that shaped the Earth, for its age in million years (within the model&apos;s span):</source>
        <translation>Edades con nombre: --age, --from y --to admiten también el nombre de un acontecimiento que dio forma a la Tierra, por su edad en millones de años (dentro de las edades que abarca el modelo):</translation>
    </message>
    <message>
        <source>%1 Ma: %2</source>
        <extracomment>A named age in --help: its age in millions of years, then what happened then.</extracomment>
        <translation>%1 Ma: %2</translation>
    </message>
    <message>
        <source>%1: the plate boundaries of %2 are not available here (only those of %3)</source>
        <translation>%1: los límites de placas de %2 no están disponibles aquí (solo los de %3)</translation>
    </message>
    <message>
        <source>draw the plate boundaries (ridges, subduction zones, transforms) with a legend; the default model only</source>
        <translation>dibujar los límites de placas (dorsales, zonas de subducción, fallas transformantes) con una leyenda; solo con el modelo predeterminado</translation>
    </message>
    <message>
        <source>The plate boundaries are uncertain where the data is weak: in the Pacific basin before about 150 million years ago, their ridges lay between plates that no longer exist.</source>
        <translation>Los límites de placas son inciertos donde los datos son débiles: en la cuenca del Pacífico, hace más de unos 150 millones de años, sus dorsales estaban entre placas que ya no existen.</translation>
    </message>
    <message>
        <source>letter the age and its period large in a corner of the map, as the explorer does while it plays</source>
        <translation>rotular la edad y su periodo en grande en una esquina del mapa, como hace el explorador al reproducir</translation>
    </message>
</context>
<context>
    <name>EraPictures</name>
    <message>
        <source>PRESENT DAY</source>
        <translation>ACTUALIDAD</translation>
    </message>
    <message>
        <source>CRETACEOUS</source>
        <translation>CRETÁCICO</translation>
    </message>
    <message>
        <source>65 million years ago</source>
        <translation>hace 65 millones de años</translation>
    </message>
    <message>
        <source>JURASSIC</source>
        <translation>JURÁSICO</translation>
    </message>
    <message>
        <source>135 million years ago</source>
        <translation>hace 135 millones de años</translation>
    </message>
    <message>
        <source>TRIASSIC</source>
        <translation>TRIÁSICO</translation>
    </message>
    <message>
        <source>200 million years ago</source>
        <translation>hace 200 millones de años</translation>
    </message>
    <message>
        <source>PERMIAN</source>
        <translation>PÉRMICO</translation>
    </message>
    <message>
        <source>225 million years ago</source>
        <translation>hace 225 millones de años</translation>
    </message>
    <message>
        <source>NORTH
AMERICA</source>
        <translation>AMÉRICA
DEL NORTE</translation>
    </message>
    <message>
        <source>SOUTH
AMERICA</source>
        <translation>AMÉRICA
DEL SUR</translation>
    </message>
    <message>
        <source>AFRICA</source>
        <translation>ÁFRICA</translation>
    </message>
    <message>
        <source>ASIA</source>
        <translation>ASIA</translation>
    </message>
    <message>
        <source>INDIA</source>
        <translation>INDIA</translation>
    </message>
    <message>
        <source>AUSTRALIA</source>
        <translation>AUSTRALIA</translation>
    </message>
    <message>
        <source>ANTARCTICA</source>
        <translation>ANTÁRTIDA</translation>
    </message>
    <message>
        <source>LAURASIA</source>
        <translation>LAURASIA</translation>
    </message>
    <message>
        <source>GONDWANALAND</source>
        <translation>GONDWANA</translation>
    </message>
    <message>
        <source>TETHYS
SEA</source>
        <translation>MAR
DE TETIS</translation>
    </message>
    <message>
        <source>PANGAEA</source>
        <translation>PANGEA</translation>
    </message>
    <message>
        <source>Equator</source>
        <translation>Ecuador</translation>
    </message>
</context>
<context>
    <name>GeologicTime</name>
    <message>
        <source>Present day</source>
        <translation>Actualidad</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n million years ago</source>
        <translation>
            <numerusform>%1, hace %n millón de años</numerusform>
            <numerusform>%1, hace %n millones de años</numerusform>
        </translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Actualidad</translation>
    </message>
    <message>
        <source>Quaternary</source>
        <translation>Cuaternario</translation>
    </message>
    <message>
        <source>Neogene</source>
        <translation>Neógeno</translation>
    </message>
    <message>
        <source>Paleogene</source>
        <translation>Paleógeno</translation>
    </message>
    <message>
        <source>Cretaceous</source>
        <translation>Cretácico</translation>
    </message>
    <message>
        <source>Jurassic</source>
        <translation>Jurásico</translation>
    </message>
    <message>
        <source>Triassic</source>
        <translation>Triásico</translation>
    </message>
    <message>
        <source>Permian</source>
        <translation>Pérmico</translation>
    </message>
    <message>
        <source>Carboniferous</source>
        <translation>Carbonífero</translation>
    </message>
    <message>
        <source>Devonian</source>
        <translation>Devónico</translation>
    </message>
    <message>
        <source>Silurian</source>
        <translation>Silúrico</translation>
    </message>
    <message>
        <source>Ordovician</source>
        <translation>Ordovícico</translation>
    </message>
    <message>
        <source>Cambrian</source>
        <translation>Cámbrico</translation>
    </message>
    <message>
        <source>Ediacaran</source>
        <translation>Ediacárico</translation>
    </message>
    <message>
        <source>Cryogenian</source>
        <translation>Criogénico</translation>
    </message>
    <message>
        <source>Tonian</source>
        <translation>Tónico</translation>
    </message>
    <message>
        <source>Cenozoic</source>
        <translation>Cenozoico</translation>
    </message>
    <message>
        <source>Mesozoic</source>
        <translation>Mesozoico</translation>
    </message>
    <message>
        <source>Paleozoic</source>
        <translation>Paleozoico</translation>
    </message>
    <message>
        <source>Phanerozoic</source>
        <translation>Fanerozoico</translation>
    </message>
    <message>
        <source>Neoproterozoic</source>
        <translation>Neoproterozoico</translation>
    </message>
    <message>
        <source>Proterozoic</source>
        <translation>Proterozoico</translation>
    </message>
</context>
<context>
    <name>Latitudes</name>
    <message>
        <source>Tropic of Cancer</source>
        <translation>Trópico de Cáncer</translation>
    </message>
    <message>
        <source>Tropic of Capricorn</source>
        <translation>Trópico de Capricornio</translation>
    </message>
    <message>
        <source>Arctic Circle</source>
        <translation>Círculo polar ártico</translation>
    </message>
    <message>
        <source>Antarctic Circle</source>
        <translation>Círculo polar antártico</translation>
    </message>
    <message>
        <source>%1° %2</source>
        <extracomment>A latitude at the map&apos;s edge: %1 degrees, N(orth) or S(outh) as the map&apos;s compass says.</extracomment>
        <translation>%1° %2</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
</context>
<context>
    <name>Legend</name>
    <message>
        <source>Outlined: %1</source>
        <extracomment>The compared model&apos;s land, drawn as an outline, in the map&apos;s key.</extracomment>
        <translation>Contorno: %1</translation>
    </message>
    <message>
        <source>Today&apos;s coasts (%1)</source>
        <extracomment>In the map&apos;s key: the present-day coastlines, drawn over a past age, of the model named.</extracomment>
        <translation>Costas actuales (%1)</translation>
    </message>
    <message>
        <source>Tropics and polar circles, at today&apos;s %1° and %2°</source>
        <translation>Trópicos y círculos polares, en los %1° y %2° actuales</translation>
    </message>
    <message>
        <source>A place pinned, where it was</source>
        <translation>Un lugar marcado, donde estaba</translation>
    </message>
    <message>
        <source>A pin whose land had not yet formed</source>
        <translation type="vanished">Un marcador cuya tierra aún no se había formado</translation>
    </message>
    <message>
        <source>A pin&apos;s track, its eras marked</source>
        <translation>La trayectoria de un marcador, con sus eras marcadas</translation>
    </message>
    <message>
        <source>A pin whose land the model places only later</source>
        <translation>Un marcador cuya tierra el modelo sitúa solo más tarde</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Permian, 225 million years ago</source>
        <translation>Pérmico, hace 225 millones de años</translation>
    </message>
    <message>
        <source>World map of the continents in the Permian, when all land formed Pangaea</source>
        <translation>Mapamundi de los continentes en el Pérmico, cuando todas las tierras formaban Pangea</translation>
    </message>
    <message>
        <source>Triassic, 200 million years ago</source>
        <translation>Triásico, hace 200 millones de años</translation>
    </message>
    <message>
        <source>World map of the continents in the Triassic, with Laurasia in the north and Gondwanaland in the south</source>
        <translation>Mapamundi de los continentes en el Triásico, con Laurasia al norte y Gondwana al sur</translation>
    </message>
    <message>
        <source>Jurassic, 135 million years ago</source>
        <translation>Jurásico, hace 135 millones de años</translation>
    </message>
    <message>
        <source>World map of the continents in the Jurassic</source>
        <translation>Mapamundi de los continentes en el Jurásico</translation>
    </message>
    <message>
        <source>Cretaceous, 65 million years ago</source>
        <translation>Cretácico, hace 65 millones de años</translation>
    </message>
    <message>
        <source>World map of the continents in the Cretaceous</source>
        <translation>Mapamundi de los continentes en el Cretácico</translation>
    </message>
    <message>
        <source>Present day</source>
        <translation>Actualidad</translation>
    </message>
    <message>
        <source>World map of the continents today</source>
        <translation>Mapamundi de los continentes en la actualidad</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Actualidad</translation>
    </message>
    <message>
        <source>Cretaceous</source>
        <translation>Cretácico</translation>
    </message>
    <message>
        <source>Jurassic</source>
        <translation>Jurásico</translation>
    </message>
    <message>
        <source>Triassic</source>
        <translation>Triásico</translation>
    </message>
    <message>
        <source>Permian</source>
        <translation>Pérmico</translation>
    </message>
    <message>
        <source>Slide Show</source>
        <translation>Diapositivas</translation>
    </message>
    <message>
        <source>USGS Plate Tectonics</source>
        <translation>USGS: tectónica de placas</translation>
    </message>
    <message>
        <source>Opens the US Geological Survey page on the history of plate tectonics</source>
        <translation>Abre la página del Servicio Geológico de los Estados Unidos (USGS) sobre la historia de la tectónica de placas</translation>
    </message>
</context>
<context>
    <name>MapExport</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>cannot write the animation: %1</source>
        <translation>no se puede escribir la animación: %1</translation>
    </message>
    <message>
        <source>a size must be at least 1 x 1 pixels</source>
        <translation>un tamaño debe ser de al menos 1 x 1 píxeles</translation>
    </message>
    <message>
        <source>a size can be at most %1 pixels wide</source>
        <translation type="vanished">un tamaño puede tener como máximo %1 píxeles de ancho</translation>
    </message>
    <message>
        <source>a size can be at most %1 pixels high</source>
        <translation type="vanished">un tamaño puede tener como máximo %1 píxeles de alto</translation>
    </message>
    <message>
        <source>an age must be between 0 and %1 million years</source>
        <translation type="vanished">una edad debe estar entre 0 y %1 millones de años</translation>
    </message>
    <message>
        <source>a step must be more than 0 million years</source>
        <translation>un paso debe ser de más de 0 millones de años</translation>
    </message>
    <message>
        <source>an animation needs two different ages</source>
        <translation type="vanished">una animación necesita dos edades distintas</translation>
    </message>
    <message>
        <source>%1. Plate model: %2</source>
        <translation>%1. Modelo de placas: %2</translation>
    </message>
    <message>
        <source>. Names: %1</source>
        <translation>. Nombres: %1</translation>
    </message>
    <message>
        <source>present day</source>
        <translation type="vanished">la actualidad</translation>
    </message>
    <message>
        <source>%1 to %2. Plate model: %3</source>
        <translation>%1 hasta %2. Modelo de placas: %3</translation>
    </message>
    <message>
        <source>cannot tell the format of %1: name it .png, .svg or .gif</source>
        <translation>no se reconoce el formato de %1: el nombre debe terminar en .png, .svg o .gif</translation>
    </message>
    <message>
        <source>cannot write %1: it is not a regular file, and is left as it is</source>
        <translation>no se puede escribir %1: no es un archivo normal y se deja como está</translation>
    </message>
    <message>
        <source>an animation needs two different ages at least %1 million years apart</source>
        <translation type="vanished">una animación necesita dos edades distintas separadas al menos %1 millones de años</translation>
    </message>
    <message>
        <source>an animation can be at most %1 x %1 pixels</source>
        <translation type="vanished">una animación puede tener como máximo %1 x %1 píxeles</translation>
    </message>
    <message>
        <source>the drawing was not written whole</source>
        <translation>el dibujo no se escribió completo</translation>
    </message>
    <message>
        <source>the present day</source>
        <translation>la actualidad</translation>
    </message>
    <message>
        <source>Plate model: %1, outlined: %2</source>
        <translation>Modelo de placas: %1, en contorno: %2</translation>
    </message>
    <message>
        <source>Plate model: %1</source>
        <translation>Modelo de placas: %1</translation>
    </message>
    <message>
        <source>%1 Compared with: %2</source>
        <translation>%1 Comparado con: %2</translation>
    </message>
    <message>
        <source>Compared model</source>
        <translation>Modelo comparado</translation>
    </message>
    <message numerus="yes">
        <source>a size can be at most %n pixels wide</source>
        <translation>
            <numerusform>un tamaño puede tener como máximo %n píxel de ancho</numerusform>
            <numerusform>un tamaño puede tener como máximo %n píxeles de ancho</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>a size can be at most %n pixels high</source>
        <translation>
            <numerusform>un tamaño puede tener como máximo %n píxel de alto</numerusform>
            <numerusform>un tamaño puede tener como máximo %n píxeles de alto</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>an age must be between 0 and %n million years</source>
        <translation>
            <numerusform>una edad debe estar entre 0 y %n millón de años</numerusform>
            <numerusform>una edad debe estar entre 0 y %n millones de años</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>an animation needs two different ages at least %n million years apart</source>
        <translation>
            <numerusform>una animación necesita dos edades distintas separadas por al menos %n millón de años</numerusform>
            <numerusform>una animación necesita dos edades distintas separadas por al menos %n millones de años</numerusform>
        </translation>
    </message>
    <message>
        <source>an animation needs two different ages at least %L1 million years apart</source>
        <comment>a step with a fraction, such as 0.5</comment>
        <translation>una animación necesita dos edades distintas separadas por al menos %L1 millones de años</translation>
    </message>
    <message numerus="yes">
        <source>an animation can be at most %n x %n pixels</source>
        <translation>
            <numerusform>una animación puede tener como máximo %n x %n píxel</numerusform>
            <numerusform>una animación puede tener como máximo %n x %n píxeles</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MapNames</name>
    <message>
        <source>NORTH
AMERICA</source>
        <translation>AMÉRICA
DEL NORTE</translation>
    </message>
    <message>
        <source>SOUTH
AMERICA</source>
        <translation>AMÉRICA
DEL SUR</translation>
    </message>
    <message>
        <source>AFRICA</source>
        <translation>ÁFRICA</translation>
    </message>
    <message>
        <source>ASIA</source>
        <translation>ASIA</translation>
    </message>
    <message>
        <source>INDIA</source>
        <translation>INDIA</translation>
    </message>
    <message>
        <source>AUSTRALIA</source>
        <translation>AUSTRALIA</translation>
    </message>
    <message>
        <source>ANTARCTICA</source>
        <translation>ANTÁRTIDA</translation>
    </message>
    <message>
        <source>EUROPE</source>
        <translation>EUROPA</translation>
    </message>
    <message>
        <source>LAURASIA</source>
        <translation>LAURASIA</translation>
    </message>
    <message>
        <source>GONDWANALAND</source>
        <translation>GONDWANA</translation>
    </message>
    <message>
        <source>GONDWANA</source>
        <translation>GONDWANA</translation>
    </message>
    <message>
        <source>PANGAEA</source>
        <translation>PANGEA</translation>
    </message>
    <message>
        <source>TETHYS
SEA</source>
        <translation>MAR
DE TETIS</translation>
    </message>
    <message>
        <source>TETHYS OCEAN</source>
        <translation>OCÉANO TETIS</translation>
    </message>
    <message>
        <source>PALEO-TETHYS</source>
        <translation>PALEOTETIS</translation>
    </message>
    <message>
        <source>PANTHALASSA</source>
        <translation>PANTALASA</translation>
    </message>
    <message>
        <source>PANTHALASSIC
OCEAN</source>
        <translation>PANTALASA</translation>
    </message>
    <message>
        <source>PACIFIC
OCEAN</source>
        <translation>OCÉANO
PACÍFICO</translation>
    </message>
    <message>
        <source>ATLANTIC
OCEAN</source>
        <translation>OCÉANO
ATLÁNTICO</translation>
    </message>
    <message>
        <source>INDIAN
OCEAN</source>
        <translation>OCÉANO
ÍNDICO</translation>
    </message>
    <message>
        <source>ARCTIC
OCEAN</source>
        <translation>OCÉANO
ÁRTICO</translation>
    </message>
    <message>
        <source>SOUTHERN
OCEAN</source>
        <translation>OCÉANO
AUSTRAL</translation>
    </message>
    <message>
        <source>LAURUSSIA</source>
        <translation>LAURUSIA</translation>
    </message>
    <message>
        <source>LAURENTIA</source>
        <translation>LAURENTIA</translation>
    </message>
    <message>
        <source>BALTICA</source>
        <translation>BÁLTICA</translation>
    </message>
    <message>
        <source>SIBERIA</source>
        <translation>SIBERIA</translation>
    </message>
    <message>
        <source>AVALONIA</source>
        <translation>AVALONIA</translation>
    </message>
    <message>
        <source>RODINIA</source>
        <translation>RODINIA</translation>
    </message>
    <message>
        <source>PANNOTIA</source>
        <translation>PANNOTIA</translation>
    </message>
    <message>
        <source>MIROVIA</source>
        <translation>MIROVIA</translation>
    </message>
    <message>
        <source>IAPETUS
OCEAN</source>
        <translation>OCÉANO
JÁPETO</translation>
    </message>
    <message>
        <source>RHEIC
OCEAN</source>
        <translation>OCÉANO
REICO</translation>
    </message>
    <message>
        <source>Equator</source>
        <translation>Ecuador</translation>
    </message>
</context>
<context>
    <name>Pin</name>
    <message>
        <source>This point is at sea: it does not belong to a plate</source>
        <translation>Este punto está en el mar: no pertenece a ninguna placa</translation>
    </message>
    <message>
        <source>%1, %2: </source>
        <translation>%1, %2: </translation>
    </message>
    <message>
        <source>This point</source>
        <translation>Este punto</translation>
    </message>
    <message>
        <source>the model does not place this land then</source>
        <translation>el modelo no sitúa esta tierra en esa época</translation>
    </message>
    <message>
        <source>this land had not yet formed</source>
        <translation type="vanished">esta tierra aún no se había formado</translation>
    </message>
    <message>
        <source>present day</source>
        <translation>actualidad</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation type="vanished">hace %L1 millones de años</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>W</source>
        <translation>O</translation>
    </message>
    <message numerus="yes">
        <source>%n million years ago</source>
        <translation>
            <numerusform>hace %Ln millón de años</numerusform>
            <numerusform>hace %Ln millones de años</numerusform>
        </translation>
    </message>
    <message>
        <source>%L1 million years ago</source>
        <comment>an age with a fraction, such as 1.5</comment>
        <translation>hace %L1 millones de años</translation>
    </message>
    <message>
        <source>the model places this land only from a later age</source>
        <translation>el modelo sitúa esta tierra solo a partir de una época posterior</translation>
    </message>
</context>
<context>
    <name>PinLayer</name>
    <message>
        <source>today</source>
        <translation>hoy</translation>
    </message>
    <message>
        <source>%1 Ma</source>
        <translation>%1 Ma</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Explore any age…</source>
        <translation>Explorar cualquier edad…</translation>
    </message>
    <message>
        <source>Save Map As</source>
        <translation>Guardar mapa como</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>Imagen PNG</translation>
    </message>
    <message>
        <source>SVG drawing</source>
        <translation>Dibujo SVG</translation>
    </message>
    <message>
        <source>Animated GIF</source>
        <translation>GIF animado</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formato:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source> Ma</source>
        <translation> Ma</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>A&amp;ncho:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>A&amp;lto:</translation>
    </message>
    <message>
        <source>F&amp;rom:</source>
        <translation>&amp;Desde:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Hasta:</translation>
    </message>
    <message>
        <source>Save Map</source>
        <translation>Guardar mapa</translation>
    </message>
    <message>
        <source>There is no map to save: the plate model could not be read.</source>
        <translation>No hay ningún mapa que guardar: no se pudo leer el modelo de placas.</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation>Dibujos SVG (*.svg)</translation>
    </message>
    <message>
        <source>Animated GIFs (*.gif)</source>
        <translation>GIF animados (*.gif)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Save Map As…</source>
        <translation>&amp;Guardar mapa como…</translation>
    </message>
    <message>
        <source>&amp;Copy Map</source>
        <translation>&amp;Copiar mapa</translation>
    </message>
    <message>
        <source>Save map as…</source>
        <translation>Guardar mapa como…</translation>
    </message>
    <message>
        <source>Copy map</source>
        <translation>Copiar mapa</translation>
    </message>
    <message>
        <source>Saving the map…</source>
        <translation>Guardando el mapa…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Saving cancelled</source>
        <translation>Guardado cancelado</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Guardado: %1</translation>
    </message>
    <message>
        <source>Copied the map</source>
        <translation>Mapa copiado</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Keep the map&apos;s proportions</source>
        <translation>&amp;Mantener las proporciones del mapa</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>The link is too long: it is ignored.</source>
        <translation>El enlace es demasiado largo: no se tiene en cuenta.</translation>
    </message>
    <message>
        <source>No such plate model: %1</source>
        <translation>No existe ese modelo de placas: %1</translation>
    </message>
    <message>
        <source>Not an age: %1</source>
        <translation>No es una edad: %1</translation>
    </message>
    <message>
        <source>This page shows the map and the globe; the map is shown.</source>
        <translation>Esta página muestra el mapa y el globo; se muestra el mapa.</translation>
    </message>
    <message>
        <source>No such view: %1</source>
        <translation>No existe esa vista: %1</translation>
    </message>
    <message>
        <source>Not a centre: %1</source>
        <translation>No es un centro: %1</translation>
    </message>
    <message>
        <source>Not a pin: %1</source>
        <translation>No es una chincheta: %1</translation>
    </message>
    <message>
        <source>Not understood in the link: %1</source>
        <translation>No se entiende en el enlace: %1</translation>
    </message>
    <message numerus="yes">
        <source>A link holds at most %n pins: the first are kept.</source>
        <translation>
            <numerusform>Un enlace contiene como máximo %n chincheta: se conserva la primera.</numerusform>
            <numerusform>Un enlace contiene como máximo %n chinchetas: se conservan las primeras.</numerusform>
        </translation>
    </message>
    <message>
        <source>The age is outside the model&apos;s span: %1 Ma is shown.</source>
        <translation>La edad está fuera del intervalo del modelo: se muestra %1 Ma.</translation>
    </message>
    <message>
        <source>Show the pins&apos; tracks</source>
        <translation>Mostrar las trayectorias de las chinchetas</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>Guardar como PNG</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>The link to this map is copied.</source>
        <translation>El enlace a este mapa está copiado.</translation>
    </message>
    <message>
        <source>Copy the link shown.</source>
        <translation>Copie el enlace que se muestra.</translation>
    </message>
    <message>
        <source>Markup is not kept in a pin&apos;s name: %1</source>
        <translation>No se conserva el marcado en el nombre de una chincheta: %1</translation>
    </message>
</context>
<context>
    <name>Where</name>
    <message>
        <source>at the present day</source>
        <translation>en la actualidad</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation type="vanished">hace %L1 millones de años</translation>
    </message>
    <message>
        <source>The age must be between 0 and %1 million years, not %2.</source>
        <translation type="vanished">La edad debe estar entre 0 y %1 millones de años, no %L2.</translation>
    </message>
    <message>
        <source>No place called &quot;%1&quot; is known.</source>
        <translation>No se conoce ningún lugar llamado «%1».</translation>
    </message>
    <message>
        <source> Closest: %1.</source>
        <translation> Los más parecidos: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in more than one country: %2. Add the country after a comma.</source>
        <translation>«%1» está en más de un país: %2. Añada el país tras una coma.</translation>
    </message>
    <message>
        <source>%1 lies off the plate model&apos;s present-day coastlines, so it is on no plate.</source>
        <translation>%1 queda fuera de las costas actuales del modelo de placas, así que no está en ninguna placa.</translation>
    </message>
    <message>
        <source>The plate model does not place the land of %1 %2.</source>
        <translation>El modelo de placas no sitúa la tierra de %1 %2.</translation>
    </message>
    <message>
        <source>The land of %1 had not yet formed %2.</source>
        <translation type="vanished">El terreno de %1 aún no se había formado %2.</translation>
    </message>
    <message numerus="yes">
        <source>The age must be between 0 and %n million years, not %1.</source>
        <translation>
            <numerusform>La edad debe estar entre 0 y %n millón de años, no %L1.</numerusform>
            <numerusform>La edad debe estar entre 0 y %n millones de años, no %L1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The plate model places the land of %1 only from a later age, not %2.</source>
        <translation>El modelo de placas sitúa la tierra de %1 solo a partir de una época posterior, no %2.</translation>
    </message>
</context>
<context>
    <name>explorer::ExplorerWindow</name>
    <message>
        <source>Pangeo Explorer</source>
        <translation>Explorador de Pangeo</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Tiempo</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Play into the p&amp;ast</source>
        <translation>Reproducir hacia el p&amp;asado</translation>
    </message>
    <message>
        <source>1 Myr &amp;older</source>
        <translation>Re&amp;troceder 1 Ma</translation>
    </message>
    <message>
        <source>1 Myr &amp;younger</source>
        <translation>Ava&amp;nzar 1 Ma</translation>
    </message>
    <message>
        <source>10 Myr o&amp;lder</source>
        <translation>Retr&amp;oceder 10 Ma</translation>
    </message>
    <message>
        <source>10 Myr yo&amp;unger</source>
        <translation>Avan&amp;zar 10 Ma</translation>
    </message>
    <message>
        <source>Old&amp;est, %1 million years ago</source>
        <translation type="vanished">Edad más anti&amp;gua, hace %1 millones de años</translation>
    </message>
    <message>
        <source>Present &amp;day</source>
        <translation>Actualida&amp;d</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="vanished">&amp;Cerrar</translation>
    </message>
    <message>
        <source>Map of the continents</source>
        <translation>Mapa de los continentes</translation>
    </message>
    <message>
        <source>Age in millions of years</source>
        <translation>Edad en millones de años</translation>
    </message>
    <message>
        <source>Go to the present day (%1)</source>
        <translation>Ir a la actualidad (%1)</translation>
    </message>
    <message>
        <source>Go to %1 million years ago, the main window&apos;s %2 map (%3)</source>
        <translation type="vanished">Ir a hace %1 millones de años, el mapa «%2» de la ventana principal (%3)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Towards the present</source>
        <translation>Hacia la actualidad</translation>
    </message>
    <message>
        <source>Into the past</source>
        <translation>Hacia el pasado</translation>
    </message>
    <message>
        <source>&amp;Speed:</source>
        <translation>Ve&amp;locidad:</translation>
    </message>
    <message>
        <source>Speed in millions of years a second</source>
        <translation>Velocidad en millones de años por segundo</translation>
    </message>
    <message>
        <source> Myr/s</source>
        <translation> Ma/s</translation>
    </message>
    <message>
        <source>&amp;View:</source>
        <translation type="vanished">V&amp;ista:</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Globe</source>
        <translation>Globo</translation>
    </message>
    <message>
        <source>&amp;Centre:</source>
        <translation>&amp;Centro:</translation>
    </message>
    <message>
        <source>Centre longitude of the map, degrees east</source>
        <translation>Longitud del centro del mapa, en grados este</translation>
    </message>
    <message>
        <source>° E</source>
        <translation type="vanished">° E</translation>
    </message>
    <message>
        <source>The plate model could not be read, so no map can be drawn.

%1</source>
        <translation>No se pudo leer el modelo de placas, así que no se puede dibujar ningún mapa.

%1</translation>
    </message>
    <message>
        <source>No reason was given.</source>
        <translation>No se indicó ningún motivo.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>A&amp;ge:</source>
        <translation>&amp;Edad:</translation>
    </message>
    <message>
        <source> Ma</source>
        <translation> Ma</translation>
    </message>
    <message>
        <source>Longitude the globe faces, degrees east</source>
        <translation>Longitud hacia la que mira el globo, en grados este</translation>
    </message>
    <message>
        <source>&amp;Model</source>
        <translation>&amp;Modelo</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Comparar con…</translation>
    </message>
    <message>
        <source>&amp;Nothing</source>
        <translation>&amp;Ninguno</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>%1 reaches back to %2 million years ago: shown at its oldest age, not at %3.</source>
        <translation type="vanished">%1 llega hasta hace %2 millones de años: se muestra en su edad más antigua, no en %3.</translation>
    </message>
    <message>
        <source>Plate model: %1</source>
        <translation>Modelo de placas: %1</translation>
    </message>
    <message>
        <source>Pangeo Explorer — %1</source>
        <translation>Explorador de Pangeo — %1</translation>
    </message>
    <message>
        <source>Outlined: %1</source>
        <translation>En contorno: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 reaches back to %n million years ago: shown at its oldest age, not at %2.</source>
        <translation>
            <numerusform>%1 llega hasta hace %Ln millón de años: se muestra en su edad más antigua, no en %2.</numerusform>
            <numerusform>%1 llega hasta hace %Ln millones de años: se muestra en su edad más antigua, no en %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Old&amp;est, %n million years ago</source>
        <translation>
            <numerusform>Edad más anti&amp;gua, hace %Ln millón de años</numerusform>
            <numerusform>Edad más anti&amp;gua, hace %Ln millones de años</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Go to %n million years ago, the main window&apos;s %1 map (%2)</source>
        <translation>
            <numerusform>Ir a hace %Ln millón de años, el mapa «%1» de la ventana principal (%2)</numerusform>
            <numerusform>Ir a hace %Ln millones de años, el mapa «%1» de la ventana principal (%2)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Ma</source>
        <translation>hace %1 Ma</translation>
    </message>
    <message numerus="yes">
        <source>%n million years ago</source>
        <translation>
            <numerusform>hace %n millón de años</numerusform>
            <numerusform>hace %n millones de años</numerusform>
        </translation>
    </message>
    <message>
        <source>It is no longer outlined.</source>
        <translation>Ya no se muestra su contorno.</translation>
    </message>
    <message>
        <source>Older eve&amp;nt</source>
        <translation>A&amp;contecimiento anterior</translation>
    </message>
    <message>
        <source>Youn&amp;ger event</source>
        <translation>Acontecimiento poster&amp;ior</translation>
    </message>
    <message>
        <source>E&amp;vents</source>
        <translation>Acontecimi&amp;entos</translation>
    </message>
    <message>
        <source>&amp;Today&apos;s Coasts</source>
        <translation>Costas &amp;actuales</translation>
    </message>
    <message>
        <source>The present-day coastlines where they lie now, faint over any age</source>
        <translation>Las costas actuales, donde están hoy, tenues sobre cualquier edad</translation>
    </message>
    <message>
        <source>&amp;Latitudes</source>
        <translation>La&amp;titudes</translation>
    </message>
    <message>
        <source>The tropics and the polar circles at today&apos;s latitudes (%1° and %2°), and the parallels&apos; latitudes at the map&apos;s edge</source>
        <translation>Los trópicos y los círculos polares en sus latitudes actuales (%1° y %2°), y las latitudes de los paralelos en el borde del mapa</translation>
    </message>
    <message>
        <source>Le&amp;gend</source>
        <translation>Le&amp;yenda</translation>
    </message>
    <message>
        <source>A key of the symbols shown on the map</source>
        <translation>Una leyenda de los símbolos del mapa</translation>
    </message>
    <message>
        <source>%1 Ma: %2</source>
        <extracomment>An event in the Time menu&apos;s list: its age in millions of years, then its line.</extracomment>
        <translation>%1 Ma: %2</translation>
    </message>
    <message>
        <source>%1 million years ago: %2</source>
        <translation>Hace %1 millones de años: %2</translation>
    </message>
    <message>
        <source>Vi&amp;ew</source>
        <translation type="vanished">Vi&amp;sta</translation>
    </message>
    <message>
        <source>Plate &amp;boundaries</source>
        <translation type="vanished">&amp;Límites de placas</translation>
    </message>
    <message>
        <source>The plate boundaries of %1 are not available here.</source>
        <translation>Los límites de placas de %1 no están disponibles aquí.</translation>
    </message>
    <message>
        <source>Mid-ocean ridges, subduction zones and transforms, and the plate under the pointer</source>
        <translation>Dorsales mesoceánicas, zonas de subducción y fallas transformantes, y la placa bajo el puntero</translation>
    </message>
    <message>
        <source>Paused at %1: Space plays on.</source>
        <translation>En pausa en %1: Espacio sigue reproduciendo.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>Re&amp;petir</translation>
    </message>
    <message>
        <source>Pause at the &amp;five pictures&apos; ages</source>
        <translation>Pau&amp;sar en las edades de las cinco imágenes</translation>
    </message>
    <message>
        <source>Play the &amp;whole span</source>
        <translation>Reproducir todo el &amp;lapso de tiempo</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Pantalla completa</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Salir de pantalla completa</translation>
    </message>
    <message>
        <source>&amp;Places</source>
        <translation>&amp;Lugares</translation>
    </message>
    <message>
        <source>&amp;Age on Map</source>
        <translation>&amp;Edad en el mapa</translation>
    </message>
    <message>
        <source>&amp;Bigger Type</source>
        <translation>Letra más &amp;grande</translation>
    </message>
    <message>
        <source>&amp;Smaller Type</source>
        <translation>Letra más pe&amp;queña</translation>
    </message>
    <message>
        <source>&amp;Normal Type</source>
        <translation>Letra &amp;normal</translation>
    </message>
    <message>
        <source>Type at %1 %</source>
        <translation>Letra al %1 %</translation>
    </message>
    <message>
        <source>Fr&amp;om:</source>
        <translation>De&amp;sde:</translation>
    </message>
    <message>
        <source>Play from, millions of years ago</source>
        <translation>Reproducir desde, hace millones de años</translation>
    </message>
    <message>
        <source>&amp;Up to:</source>
        <translation>&amp;Hasta:</translation>
    </message>
    <message>
        <source>Play up to, millions of years ago</source>
        <translation>Reproducir hasta, hace millones de años</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>Play round and round (Ctrl+R)</source>
        <translation>Reproducir una y otra vez (Ctrl+R)</translation>
    </message>
    <message>
        <source>Pause at the five ages</source>
        <translation>Pausar en las cinco edades</translation>
    </message>
    <message>
        <source>Pause at 225, 200, 135, 65 Ma and the present day (Ctrl+P)</source>
        <translation>Pausar en 225, 200, 135, 65 Ma y en la actualidad (Ctrl+P)</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>V&amp;ista:</translation>
    </message>
    <message>
        <source>Pause at the &amp;marked events</source>
        <translation>Pausar en los acontecimientos &amp;marcados</translation>
    </message>
    <message>
        <source>Plate bo&amp;undaries</source>
        <translation>Límites de pla&amp;cas</translation>
    </message>
</context>
<context>
    <name>explorer::LongitudeBox</name>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>%1° E</source>
        <extracomment>A longitude east or west of Greenwich, with the compass points&apos; letters.</extracomment>
        <translation>%1° E</translation>
    </message>
    <message>
        <source>%1° W</source>
        <translation>%1° O</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>W</source>
        <translation>O</translation>
    </message>
</context>
<context>
    <name>explorer::MapView</name>
    <message numerus="yes">
        <source>A map holds at most %n pins: remove one to add another.</source>
        <translation>
            <numerusform>Un mapa admite como máximo %n marcador: quite uno para añadir otro.</numerusform>
            <numerusform>Un mapa admite como máximo %n marcadores: quite uno para añadir otro.</numerusform>
        </translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>W</source>
        <translation>O</translation>
    </message>
    <message>
        <source>the present day</source>
        <translation>la actualidad</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation type="vanished">hace %L1 millones de años</translation>
    </message>
    <message>
        <source>World map at %1, centred on %2</source>
        <translation>Mapa del mundo, %1, centrado en %2</translation>
    </message>
    <message>
        <source>Globe at %1, facing %2, %3</source>
        <translation>Globo, %1, mirando hacia %2, %3</translation>
    </message>
    <message>
        <source>Pin %1</source>
        <translation>Marcador %1</translation>
    </message>
    <message>
        <source>Dropped %1</source>
        <translation>Colocado: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n million years ago</source>
        <translation>
            <numerusform>hace %Ln millón de años</numerusform>
            <numerusform>hace %Ln millones de años</numerusform>
        </translation>
    </message>
    <message>
        <source>%L1 million years ago</source>
        <comment>an age with a fraction, such as 1.5</comment>
        <translation>hace %L1 millones de años</translation>
    </message>
    <message>
        <source>The plate boundaries could not be read: %1</source>
        <translation>No se pudieron leer los límites de placas: %1</translation>
    </message>
    <message>
        <source>No plate of the model resolves here at this age</source>
        <translation>Aquí el modelo no da ninguna placa a esta edad</translation>
    </message>
</context>
<context>
    <name>explorer::PlacesPanel</name>
    <message>
        <source>Places</source>
        <translation>Lugares</translation>
    </message>
    <message>
        <source>&amp;Find a place:</source>
        <translation type="vanished">&amp;Buscar un lugar:</translation>
    </message>
    <message>
        <source>Find a place</source>
        <translation>Buscar un lugar</translation>
    </message>
    <message>
        <source>Type a name or a country; Enter pins the first place found or the one chosen below</source>
        <translation>Escriba un nombre o un país; Intro pone un marcador en el primer lugar encontrado o en el elegido abajo</translation>
    </message>
    <message>
        <source>Town or country (Ctrl+F)</source>
        <translation>Ciudad o país (Ctrl+F)</translation>
    </message>
    <message>
        <source>Places found</source>
        <translation>Lugares encontrados</translation>
    </message>
    <message>
        <source>Enter or a double-click pins the place</source>
        <translation>Intro o un doble clic pone un marcador en el lugar</translation>
    </message>
    <message>
        <source>P&amp;ins:</source>
        <translation>Marca&amp;dores:</translation>
    </message>
    <message>
        <source>Pins</source>
        <translation>Marcadores</translation>
    </message>
    <message>
        <source>Where each pin was at the age shown; Delete or the context menu removes a pin</source>
        <translation>Dónde estaba cada marcador en la edad mostrada; Supr o el menú contextual quita un marcador</translation>
    </message>
    <message>
        <source>Show &amp;track of the selected pin</source>
        <translation type="vanished">Mostrar t&amp;rayectoria del marcador seleccionado</translation>
    </message>
    <message>
        <source>Show track of the selected pin</source>
        <translation type="vanished">Mostrar la trayectoria del marcador seleccionado</translation>
    </message>
    <message>
        <source>&amp;Remove pin</source>
        <translation>&amp;Quitar marcador</translation>
    </message>
    <message>
        <source>Remove the selected pin</source>
        <translation>Quitar el marcador seleccionado</translation>
    </message>
    <message>
        <source>Remove pin</source>
        <translation type="vanished">Quitar marcador</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: at sea, on no plate</source>
        <translation>%1: en el mar, en ninguna placa</translation>
    </message>
    <message>
        <source>Show &amp;track</source>
        <translation type="vanished">Mostrar t&amp;rayectoria</translation>
    </message>
    <message>
        <source>Show the selected pin&apos;s &amp;track</source>
        <translation type="vanished">Mostrar t&amp;rayectoria del marcador seleccionado</translation>
    </message>
    <message>
        <source>Show the selected pin&apos;s track</source>
        <translation>Mostrar la trayectoria del marcador seleccionado</translation>
    </message>
    <message>
        <source>Re&amp;name pin…</source>
        <translation>Cambiar &amp;nombre del marcador…</translation>
    </message>
    <message>
        <source>Rename Pin</source>
        <translation>Cambiar el nombre del marcador</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>No place matches “%1”.</source>
        <translation>Ningún lugar coincide con «%1».</translation>
    </message>
    <message>
        <source>No place matches “%1”. Did you mean:</source>
        <translation>Ningún lugar coincide con «%1». Quizá quiso decir:</translation>
    </message>
    <message>
        <source>Show this pin&apos;s &amp;track</source>
        <translation>Mostrar t&amp;rayectoria de este marcador</translation>
    </message>
    <message>
        <source>%1 (out of view)</source>
        <extracomment>A pin placed at the age shown whose mark is beyond the map&apos;s edge or on the far side of the globe.</extracomment>
        <translation>%1 (fuera de la vista)</translation>
    </message>
    <message>
        <source>Fi&amp;nd a place:</source>
        <translation>&amp;Buscar un lugar:</translation>
    </message>
    <message>
        <source>Show the selected pin&apos;s trac&amp;k</source>
        <translation>Mostrar t&amp;rayectoria del marcador seleccionado</translation>
    </message>
    <message>
        <source>The Places panel is closed: Ctrl+F shows it again.</source>
        <translation type="vanished">El panel Lugares está cerrado: Ctrl+F lo muestra de nuevo.</translation>
    </message>
    <message>
        <source>%1 is pinned already: its pin is selected.</source>
        <translation>%1 ya tiene un marcador: queda seleccionado.</translation>
    </message>
    <message>
        <source>Remove &amp;all pins…</source>
        <translation>Quitar t&amp;odos…</translation>
    </message>
    <message>
        <source>Remove all pins</source>
        <translation>Quitar todos los marcadores</translation>
    </message>
    <message>
        <source>Remove &amp;All Pins…</source>
        <translation>Quitar &amp;todos los marcadores…</translation>
    </message>
    <message>
        <source>The Places panel is closed: F9 or Ctrl+F shows it again.</source>
        <translation>El panel Lugares está cerrado: F9 o Ctrl+F lo muestra de nuevo.</translation>
    </message>
    <message>
        <source>Remove All Pins</source>
        <translation>Quitar todos los marcadores</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n pins from the map? Their names and tracks go with them.</source>
        <translation>
            <numerusform>¿Quitar el marcador del mapa? Su nombre y su trayectoria se van con él.</numerusform>
            <numerusform>¿Quitar los %n marcadores del mapa? Sus nombres y trayectorias se van con ellos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pins removed.</source>
        <translation>
            <numerusform>%n marcador quitado.</numerusform>
            <numerusform>%n marcadores quitados.</numerusform>
        </translation>
    </message>
    <message>
        <source>On no plate the model resolves at this age</source>
        <translation>En ninguna placa que el modelo dé a esta edad</translation>
    </message>
</context>
<context>
    <name>explorer::TimeBar</name>
    <message>
        <source>Geological time scale</source>
        <translation>Escala de tiempo geológico</translation>
    </message>
    <message>
        <source>%1 (%2 million years ago)</source>
        <translation>%1 (hace %2 millones de años)</translation>
    </message>
</context>
</TS>
