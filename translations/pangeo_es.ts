<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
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
        <translation>un tamaño puede tener como máximo %1 píxeles de ancho</translation>
    </message>
    <message>
        <source>a size can be at most %1 pixels high</source>
        <translation>un tamaño puede tener como máximo %1 píxeles de alto</translation>
    </message>
    <message>
        <source>an age must be between 0 and %1 million years</source>
        <translation>una edad debe estar entre 0 y %1 millones de años</translation>
    </message>
    <message>
        <source>a step must be more than 0 million years</source>
        <translation>un paso debe ser de más de 0 millones de años</translation>
    </message>
    <message>
        <source>an animation needs two different ages</source>
        <translation>una animación necesita dos edades distintas</translation>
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
        <translation>la actualidad</translation>
    </message>
    <message>
        <source>%1 to %2. Plate model: %3</source>
        <translation>%1 hasta %2. Modelo de placas: %3</translation>
    </message>
    <message>
        <source>cannot tell the format of %1: name it .png, .svg or .gif</source>
        <translation>no se reconoce el formato de %1: el nombre debe terminar en .png, .svg o .gif</translation>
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
        <translation>MAR DE
TETIS</translation>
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
RÉICO</translation>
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
        <translation>esta tierra aún no se había formado</translation>
    </message>
    <message>
        <source>present day</source>
        <translation>actualidad</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation>hace %L1 millones de años</translation>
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
</context>
<context>
    <name>Where</name>
    <message>
        <source>at the present day</source>
        <translation>en la actualidad</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation>hace %L1 millones de años</translation>
    </message>
    <message>
        <source>The age must be between 0 and %1 million years, not %2.</source>
        <translation>La edad debe estar entre 0 y %1 millones de años, no %L2.</translation>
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
        <translation>La tierra de %1 aún no se había formado %2.</translation>
    </message>
</context>
<context>
    <name>explorer::ExplorerWindow</name>
    <message>
        <source>Pangeo Explorer</source>
        <translation>Pangeo Explorer</translation>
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
        <translation>1 Ma más an&amp;tiguo</translation>
    </message>
    <message>
        <source>1 Myr &amp;younger</source>
        <translation>1 Ma más rec&amp;iente</translation>
    </message>
    <message>
        <source>10 Myr o&amp;lder</source>
        <translation>10 Ma más antig&amp;uo</translation>
    </message>
    <message>
        <source>10 Myr yo&amp;unger</source>
        <translation>10 Ma más reci&amp;ente</translation>
    </message>
    <message>
        <source>Old&amp;est, %1 million years ago</source>
        <translation>Edad más anti&amp;gua, hace %1 millones de años</translation>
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
        <translation>&amp;Cerrar</translation>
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
        <translation>Ir a hace %1 millones de años, el mapa «%2» de la ventana principal (%3)</translation>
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
        <translation>&amp;Velocidad:</translation>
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
        <translation>V&amp;ista:</translation>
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
        <translation>° E</translation>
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
</context>
<context>
    <name>explorer::MapView</name>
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
        <translation>hace %L1 millones de años</translation>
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
</context>
<context>
    <name>explorer::PlacesPanel</name>
    <message>
        <source>Places</source>
        <translation>Lugares</translation>
    </message>
    <message>
        <source>&amp;Find a place:</source>
        <translation>&amp;Buscar un lugar:</translation>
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
        <translation>&amp;Marcadores:</translation>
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
        <translation>Mostrar t&amp;rayectoria del marcador seleccionado</translation>
    </message>
    <message>
        <source>Show track of the selected pin</source>
        <translation>Mostrar la trayectoria del marcador seleccionado</translation>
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
        <translation>Quitar marcador</translation>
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
        <translation>Mostrar t&amp;rayectoria</translation>
    </message>
</context>
<context>
    <name>explorer::TimeBar</name>
    <message>
        <source>Geological time scale</source>
        <translation>Escala de tiempo geológico</translation>
    </message>
</context>
</TS>
