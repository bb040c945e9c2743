<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GeologicTime</name>
    <message>
        <source>Present day</source>
        <translation>Heute</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n million years ago</source>
        <translation>
            <numerusform>%1, vor %n Million Jahren</numerusform>
            <numerusform>%1, vor %n Millionen Jahren</numerusform>
        </translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Quaternary</source>
        <translation>Quartär</translation>
    </message>
    <message>
        <source>Neogene</source>
        <translation>Neogen</translation>
    </message>
    <message>
        <source>Paleogene</source>
        <translation>Paläogen</translation>
    </message>
    <message>
        <source>Cretaceous</source>
        <translation>Kreide</translation>
    </message>
    <message>
        <source>Jurassic</source>
        <translation>Jura</translation>
    </message>
    <message>
        <source>Triassic</source>
        <translation>Trias</translation>
    </message>
    <message>
        <source>Permian</source>
        <translation>Perm</translation>
    </message>
    <message>
        <source>Carboniferous</source>
        <translation>Karbon</translation>
    </message>
    <message>
        <source>Devonian</source>
        <translation>Devon</translation>
    </message>
    <message>
        <source>Silurian</source>
        <translation>Silur</translation>
    </message>
    <message>
        <source>Ordovician</source>
        <translation>Ordovizium</translation>
    </message>
    <message>
        <source>Cambrian</source>
        <translation>Kambrium</translation>
    </message>
    <message>
        <source>Ediacaran</source>
        <translation>Ediacarium</translation>
    </message>
    <message>
        <source>Cryogenian</source>
        <translation>Cryogenium</translation>
    </message>
    <message>
        <source>Tonian</source>
        <translation>Tonium</translation>
    </message>
    <message>
        <source>Cenozoic</source>
        <translation>Känozoikum</translation>
    </message>
    <message>
        <source>Mesozoic</source>
        <translation>Mesozoikum</translation>
    </message>
    <message>
        <source>Paleozoic</source>
        <translation>Paläozoikum</translation>
    </message>
    <message>
        <source>Phanerozoic</source>
        <translation>Phanerozoikum</translation>
    </message>
    <message>
        <source>Neoproterozoic</source>
        <translation>Neoproterozoikum</translation>
    </message>
    <message>
        <source>Proterozoic</source>
        <translation>Proterozoikum</translation>
    </message>
</context>
<context>
    <name>MapExport</name>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot write the animation: %1</source>
        <translation>die Animation kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>a size must be at least 1 x 1 pixels</source>
        <translation>eine Größe muss mindestens 1 x 1 Pixel betragen</translation>
    </message>
    <message>
        <source>a size can be at most %1 pixels wide</source>
        <translation>eine Größe darf höchstens %1 Pixel breit sein</translation>
    </message>
    <message>
        <source>a size can be at most %1 pixels high</source>
        <translation>eine Größe darf höchstens %1 Pixel hoch sein</translation>
    </message>
    <message>
        <source>an age must be between 0 and %1 million years</source>
        <translation>ein Alter muss zwischen 0 und %1 Millionen Jahren liegen</translation>
    </message>
    <message>
        <source>a step must be more than 0 million years</source>
        <translation>ein Schritt muss größer als 0 Millionen Jahre sein</translation>
    </message>
    <message>
        <source>an animation needs two different ages</source>
        <translation>eine Animation braucht zwei verschiedene Alter</translation>
    </message>
    <message>
        <source>%1. Plate model: %2</source>
        <translation>%1. Plattenmodell: %2</translation>
    </message>
    <message>
        <source>. Names: %1</source>
        <translation>. Namen: %1</translation>
    </message>
    <message>
        <source>present day</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>%1 to %2. Plate model: %3</source>
        <translation>%1 bis %2. Plattenmodell: %3</translation>
    </message>
    <message>
        <source>cannot tell the format of %1: name it .png, .svg or .gif</source>
        <translation>das Format von %1 ist nicht erkennbar: die Datei muss auf .png, .svg oder .gif enden</translation>
    </message>
</context>
<context>
    <name>MapNames</name>
    <message>
        <source>NORTH
AMERICA</source>
        <translation>NORDAMERIKA</translation>
    </message>
    <message>
        <source>SOUTH
AMERICA</source>
        <translation>SÜDAMERIKA</translation>
    </message>
    <message>
        <source>AFRICA</source>
        <translation>AFRIKA</translation>
    </message>
    <message>
        <source>ASIA</source>
        <translation>ASIEN</translation>
    </message>
    <message>
        <source>INDIA</source>
        <translation>INDIEN</translation>
    </message>
    <message>
        <source>AUSTRALIA</source>
        <translation>AUSTRALIEN</translation>
    </message>
    <message>
        <source>ANTARCTICA</source>
        <translation>ANTARKTIS</translation>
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
        <translation>PANGÄA</translation>
    </message>
    <message>
        <source>TETHYS
SEA</source>
        <translation>TETHYS-
MEER</translation>
    </message>
    <message>
        <source>TETHYS OCEAN</source>
        <translation>TETHYS-OZEAN</translation>
    </message>
    <message>
        <source>PALEO-TETHYS</source>
        <translation>PALÄOTETHYS</translation>
    </message>
    <message>
        <source>PANTHALASSA</source>
        <translation>PANTHALASSA</translation>
    </message>
    <message>
        <source>PANTHALASSIC
OCEAN</source>
        <translation>PANTHALASSA</translation>
    </message>
    <message>
        <source>PACIFIC
OCEAN</source>
        <translation>PAZIFISCHER
OZEAN</translation>
    </message>
    <message>
        <source>ATLANTIC
OCEAN</source>
        <translation>ATLANTISCHER
OZEAN</translation>
    </message>
    <message>
        <source>INDIAN
OCEAN</source>
        <translation>INDISCHER
OZEAN</translation>
    </message>
    <message>
        <source>ARCTIC
OCEAN</source>
        <translation>NORDPOLARMEER</translation>
    </message>
    <message>
        <source>SOUTHERN
OCEAN</source>
        <translation>SÜDPOLARMEER</translation>
    </message>
    <message>
        <source>LAURUSSIA</source>
        <translation>LAURUSSIA</translation>
    </message>
    <message>
        <source>LAURENTIA</source>
        <translation>LAURENTIA</translation>
    </message>
    <message>
        <source>BALTICA</source>
        <translation>BALTICA</translation>
    </message>
    <message>
        <source>SIBERIA</source>
        <translation>SIBIRIEN</translation>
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
        <translation>IAPETUS-
OZEAN</translation>
    </message>
    <message>
        <source>RHEIC
OCEAN</source>
        <translation>RHEISCHER
OZEAN</translation>
    </message>
    <message>
        <source>Equator</source>
        <translation>Äquator</translation>
    </message>
</context>
<context>
    <name>Pin</name>
    <message>
        <source>This point is at sea: it does not belong to a plate</source>
        <translation>Dieser Punkt liegt im Meer: er gehört zu keiner Platte</translation>
    </message>
    <message>
        <source>%1, %2: </source>
        <translation>%1, %2: </translation>
    </message>
    <message>
        <source>This point</source>
        <translation>Dieser Punkt</translation>
    </message>
    <message>
        <source>the model does not place this land then</source>
        <translation>das Modell kennt die damalige Lage dieses Landes nicht</translation>
    </message>
    <message>
        <source>this land had not yet formed</source>
        <translation>dieses Land war noch nicht entstanden</translation>
    </message>
    <message>
        <source>present day</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation>vor %L1 Millionen Jahren</translation>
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
        <translation>O</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Explore any age…</source>
        <translation>Jedes Alter erkunden…</translation>
    </message>
    <message>
        <source>Save Map As</source>
        <translation>Karte speichern unter</translation>
    </message>
    <message>
        <source>PNG picture</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>SVG drawing</source>
        <translation>SVG-Zeichnung</translation>
    </message>
    <message>
        <source>Animated GIF</source>
        <translation>Animiertes GIF</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source> Ma</source>
        <translation> Mio. J.</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Breite:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Höhe:</translation>
    </message>
    <message>
        <source>F&amp;rom:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>B&amp;is:</translation>
    </message>
    <message>
        <source>Save Map</source>
        <translation>Karte speichern</translation>
    </message>
    <message>
        <source>There is no map to save: the plate model could not be read.</source>
        <translation>Es gibt keine Karte zum Speichern: Das Plattenmodell konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation>SVG-Zeichnungen (*.svg)</translation>
    </message>
    <message>
        <source>Animated GIFs (*.gif)</source>
        <translation>Animierte GIFs (*.gif)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Save Map As…</source>
        <translation>Karte &amp;speichern unter…</translation>
    </message>
    <message>
        <source>&amp;Copy Map</source>
        <translation>Karte &amp;kopieren</translation>
    </message>
    <message>
        <source>Save map as…</source>
        <translation>Karte speichern unter…</translation>
    </message>
    <message>
        <source>Copy map</source>
        <translation>Karte kopieren</translation>
    </message>
</context>
<context>
    <name>Where</name>
    <message>
        <source>at the present day</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation>vor %L1 Millionen Jahren</translation>
    </message>
    <message>
        <source>The age must be between 0 and %1 million years, not %2.</source>
        <translation>Das Alter muss zwischen 0 und %1 Millionen Jahren liegen, nicht bei %L2.</translation>
    </message>
    <message>
        <source>No place called &quot;%1&quot; is known.</source>
        <translation>Ein Ort namens „%1“ ist nicht bekannt.</translation>
    </message>
    <message>
        <source> Closest: %1.</source>
        <translation> Am ähnlichsten: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in more than one country: %2. Add the country after a comma.</source>
        <translation>„%1“ gibt es in mehr als einem Land: %2. Bitte das Land nach einem Komma angeben.</translation>
    </message>
    <message>
        <source>%1 lies off the plate model&apos;s present-day coastlines, so it is on no plate.</source>
        <translation>%1 liegt außerhalb der heutigen Küstenlinien des Plattenmodells und damit auf keiner Platte.</translation>
    </message>
    <message>
        <source>The plate model does not place the land of %1 %2.</source>
        <translation>Das Plattenmodell kennt die Lage des Landes von %1 %2 nicht.</translation>
    </message>
    <message>
        <source>The land of %1 had not yet formed %2.</source>
        <translation>Das Land von %1 war %2 noch nicht entstanden.</translation>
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
        <translation>&amp;Zeit</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Play into the p&amp;ast</source>
        <translation>In die &amp;Vergangenheit abspielen</translation>
    </message>
    <message>
        <source>1 Myr &amp;older</source>
        <translation>1 Mio. Jahre ä&amp;lter</translation>
    </message>
    <message>
        <source>1 Myr &amp;younger</source>
        <translation>1 Mio. Jahre &amp;jünger</translation>
    </message>
    <message>
        <source>10 Myr o&amp;lder</source>
        <translation>10 Mio. Jahre äl&amp;ter</translation>
    </message>
    <message>
        <source>10 Myr yo&amp;unger</source>
        <translation>10 Mio. Jahre jü&amp;nger</translation>
    </message>
    <message>
        <source>Old&amp;est, %1 million years ago</source>
        <translation>Früh&amp;este Zeit, vor %1 Millionen Jahren</translation>
    </message>
    <message>
        <source>Present &amp;day</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Map of the continents</source>
        <translation>Karte der Kontinente</translation>
    </message>
    <message>
        <source>Age in millions of years</source>
        <translation>Alter in Millionen Jahren</translation>
    </message>
    <message>
        <source>Go to the present day (%1)</source>
        <translation>Zur Gegenwart springen (%1)</translation>
    </message>
    <message>
        <source>Go to %1 million years ago, the main window&apos;s %2 map (%3)</source>
        <translation>Zu %1 Millionen Jahren vor heute springen, zur Karte „%2“ des Hauptfensters (%3)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Towards the present</source>
        <translation>Zur Gegenwart hin</translation>
    </message>
    <message>
        <source>Into the past</source>
        <translation>In die Vergangenheit</translation>
    </message>
    <message>
        <source>&amp;Speed:</source>
        <translation>&amp;Tempo:</translation>
    </message>
    <message>
        <source>Speed in millions of years a second</source>
        <translation>Tempo in Millionen Jahren pro Sekunde</translation>
    </message>
    <message>
        <source> Myr/s</source>
        <translation> Mio. J./s</translation>
    </message>
    <message>
        <source>&amp;View:</source>
        <translation>&amp;Ansicht:</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Globe</source>
        <translation>Globus</translation>
    </message>
    <message>
        <source>&amp;Centre:</source>
        <translation>&amp;Mitte:</translation>
    </message>
    <message>
        <source>Centre longitude of the map, degrees east</source>
        <translation>Längengrad der Kartenmitte, Grad Ost</translation>
    </message>
    <message>
        <source>° E</source>
        <translation>° O</translation>
    </message>
    <message>
        <source>The plate model could not be read, so no map can be drawn.

%1</source>
        <translation>Das Plattenmodell konnte nicht gelesen werden, daher kann keine Karte gezeichnet werden.

%1</translation>
    </message>
    <message>
        <source>No reason was given.</source>
        <translation>Es wurde kein Grund genannt.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
</context>
<context>
    <name>explorer::MapView</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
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
        <translation>O</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>the present day</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation>vor %L1 Millionen Jahren</translation>
    </message>
    <message>
        <source>World map at %1, centred on %2</source>
        <translation>Weltkarte, %1, Mitte bei %2</translation>
    </message>
    <message>
        <source>Globe at %1, facing %2, %3</source>
        <translation>Globus, %1, mit Blick auf %2, %3</translation>
    </message>
    <message>
        <source>Pin %1</source>
        <translation>Stecknadel %1</translation>
    </message>
    <message>
        <source>Dropped %1</source>
        <translation>Gesteckt: %1</translation>
    </message>
</context>
<context>
    <name>explorer::PlacesPanel</name>
    <message>
        <source>Places</source>
        <translation>Orte</translation>
    </message>
    <message>
        <source>&amp;Find a place:</source>
        <translation>Ort &amp;finden:</translation>
    </message>
    <message>
        <source>Find a place</source>
        <translation>Ort finden</translation>
    </message>
    <message>
        <source>Type a name or a country; Enter pins the first place found or the one chosen below</source>
        <translation>Einen Namen oder ein Land eingeben; die Eingabetaste steckt eine Nadel auf den ersten gefundenen Ort oder den unten gewählten</translation>
    </message>
    <message>
        <source>Town or country (Ctrl+F)</source>
        <translation>Stadt oder Land (Strg+F)</translation>
    </message>
    <message>
        <source>Places found</source>
        <translation>Gefundene Orte</translation>
    </message>
    <message>
        <source>Enter or a double-click pins the place</source>
        <translation>Eingabetaste oder Doppelklick steckt eine Nadel auf den Ort</translation>
    </message>
    <message>
        <source>P&amp;ins:</source>
        <translation>Steck&amp;nadeln:</translation>
    </message>
    <message>
        <source>Pins</source>
        <translation>Stecknadeln</translation>
    </message>
    <message>
        <source>Where each pin was at the age shown; Delete or the context menu removes a pin</source>
        <translation>Wo jede Stecknadel zum gezeigten Alter lag; Entf oder das Kontextmenü entfernt eine Stecknadel</translation>
    </message>
    <message>
        <source>Show &amp;track of the selected pin</source>
        <translation>&amp;Spur der gewählten Stecknadel zeigen</translation>
    </message>
    <message>
        <source>Show track of the selected pin</source>
        <translation>Spur der gewählten Stecknadel zeigen</translation>
    </message>
    <message>
        <source>&amp;Remove pin</source>
        <translation>Stecknadel &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove the selected pin</source>
        <translation>Die gewählte Stecknadel entfernen</translation>
    </message>
    <message>
        <source>Remove pin</source>
        <translation>Stecknadel entfernen</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1: at sea, on no plate</source>
        <translation>%1: im Meer, auf keiner Platte</translation>
    </message>
    <message>
        <source>Show &amp;track</source>
        <translation>&amp;Spur zeigen</translation>
    </message>
</context>
<context>
    <name>explorer::TimeBar</name>
    <message>
        <source>Geological time scale</source>
        <translation>Geologische Zeitskala</translation>
    </message>
</context>
</TS>
