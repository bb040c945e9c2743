<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AgeCaption</name>
    <message>
        <source>%1 Ma</source>
        <translation>%1 Mio. J.</translation>
    </message>
</context>
<context>
    <name>Boundaries</name>
    <message>
        <source>Mid-ocean ridge</source>
        <translation>Mittelozeanischer Rücken</translation>
    </message>
    <message>
        <source>Subduction zone</source>
        <translation>Subduktionszone</translation>
    </message>
    <message>
        <source>Transform fault</source>
        <translation>Transformstörung</translation>
    </message>
    <message>
        <source>Other boundary</source>
        <translation>Andere Grenze</translation>
    </message>
    <message>
        <source>Plate %1</source>
        <translation>Platte %1</translation>
    </message>
    <message>
        <source>%1 plate (%2)</source>
        <comment>a plate&apos;s name and number</comment>
        <translation>Platte %1 (%2)</translation>
    </message>
    <message>
        <source>north</source>
        <translation>Norden</translation>
    </message>
    <message>
        <source>north-east</source>
        <translation>Nordosten</translation>
    </message>
    <message>
        <source>east</source>
        <translation>Osten</translation>
    </message>
    <message>
        <source>south-east</source>
        <translation>Südosten</translation>
    </message>
    <message>
        <source>south</source>
        <translation>Süden</translation>
    </message>
    <message>
        <source>south-west</source>
        <translation>Südwesten</translation>
    </message>
    <message>
        <source>west</source>
        <translation>Westen</translation>
    </message>
    <message>
        <source>north-west</source>
        <translation>Nordwesten</translation>
    </message>
    <message>
        <source>%1, moving %L2 cm a year towards the %3</source>
        <translation>%1, bewegt sich %L2 cm im Jahr nach %3</translation>
    </message>
    <message>
        <source>Plate boundaries in the Pacific basin before about 150 million years ago are uncertain: their ridges lay between plates that no longer exist.</source>
        <translation>Plattengrenzen im Pazifischen Becken vor mehr als etwa 150 Millionen Jahren sind unsicher: Ihre Rücken lagen zwischen Platten, die es nicht mehr gibt.</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Matthews et al. 2016: late Paleozoic to today</source>
        <translation>Matthews et al. 2016: spätes Paläozoikum bis heute</translation>
    </message>
    <message>
        <source>Merdith et al. 2021: Neoproterozoic to today</source>
        <translation>Merdith et al. 2021: Neoproterozoikum bis heute</translation>
    </message>
    <message>
        <source>PALEOMAP (Scotese 2016): Cryogenian to today</source>
        <translation type="vanished">PALEOMAP (Scotese 2016): Cryogenium bis heute</translation>
    </message>
    <message>
        <source>PALEOMAP (Scotese 2016): Tonian to today</source>
        <translation>PALEOMAP (Scotese 2016): Tonium bis heute</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is given twice (%2 and %3): give it once</source>
        <translation>%1 ist zweimal angegeben (%2 und %3): bitte nur einmal angeben</translation>
    </message>
    <message>
        <source>standard output is closed</source>
        <translation>die Standardausgabe ist geschlossen</translation>
    </message>
    <message>
        <source>cannot look up %1: a place name must be UTF-8</source>
        <translation>%1 kann nicht gesucht werden: ein Ortsname muss UTF-8 sein</translation>
    </message>
    <message numerus="yes">
        <source>%1 is too long for a place name: at most %n characters</source>
        <translation type="vanished">
            <numerusform>%1 ist zu lang für einen Ortsnamen: höchstens %n Zeichen</numerusform>
            <numerusform>%1 ist zu lang für einen Ortsnamen: höchstens %n Zeichen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 does nothing with %2: only a GIF spans ages</source>
        <translation>%1 bewirkt nichts zusammen mit %2: nur ein GIF umfasst mehrere Alter</translation>
    </message>
    <message>
        <source>%1 %2 reaches back %3 million years, not to %4 million years ago</source>
        <translation>%1 %2 reicht %3 Millionen Jahre zurück, nicht bis vor %4 Millionen Jahren</translation>
    </message>
    <message numerus="yes">
        <source>%1 marks at most %n places, not %2</source>
        <translation type="vanished">
            <numerusform>%1 markiert höchstens %n Ort, nicht %2</numerusform>
            <numerusform>%1 markiert höchstens %n Orte, nicht %2</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>kann nicht auf die Standardausgabe schreiben: %1</translation>
    </message>
    <message>
        <source>%1 takes a whole number of million years from 0 to 410, not %2</source>
        <translation type="vanished">%1 erwartet eine ganze Zahl von Millionen Jahren von 0 bis 410, nicht %2</translation>
    </message>
    <message>
        <source>writing %1: frame %2 of %3</source>
        <translation>%1 wird geschrieben: Bild %2 von %3</translation>
    </message>
    <message>
        <source>cannot read the plate model: %1</source>
        <translation type="vanished">das Plattenmodell kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot tell which place %1 is</source>
        <translation>es ist nicht eindeutig, welcher Ort %1 ist</translation>
    </message>
    <message>
        <source>cannot write %1: a file name must be UTF-8</source>
        <translation>%1 kann nicht geschrieben werden: ein Dateiname muss UTF-8 sein</translation>
    </message>
    <message>
        <source>cannot tell the format of %1: name it .png, .svg or .gif</source>
        <extracomment>The endings are the file types&apos; and stay as they are.</extracomment>
        <translation>das Format von %1 ist nicht erkennbar: die Datei muss auf .png, .svg oder .gif enden</translation>
    </message>
    <message>
        <source>%1 takes WIDTHxHEIGHT in pixels, not %2</source>
        <extracomment>WIDTHxHEIGHT is how the size is typed: translate WIDTH and HEIGHT, keep the x.</extracomment>
        <translation>%1 erwartet BREITExHÖHE in Pixeln, nicht %2</translation>
    </message>
    <message>
        <source>%1 takes map or globe, not %2</source>
        <extracomment>&quot;map&quot; and &quot;globe&quot; are the values typed and stay in English.</extracomment>
        <translation type="vanished">%1 erwartet map oder globe, nicht %2</translation>
    </message>
    <message>
        <source>%1 takes a longitude from -180 to 180 degrees east, not %2</source>
        <translation>%1 erwartet einen Längengrad von -180 bis 180 Grad Ost, nicht %2</translation>
    </message>
    <message>
        <source>ignoring unknown argument %1</source>
        <translation>unbekanntes Argument %1 wird ignoriert</translation>
    </message>
    <message>
        <source>unexpected argument %1: the program takes no file names</source>
        <translation>unerwartetes Argument %1: das Programm nimmt keine Dateinamen an</translation>
    </message>
    <message>
        <source>unknown option %1 (see --help)</source>
        <translation>unbekannte Option %1 (siehe --help)</translation>
    </message>
    <message>
        <source>unknown option %1 (did you mean %2?)</source>
        <translation>unbekannte Option %1 (meinten Sie %2?)</translation>
    </message>
    <message>
        <source>ignoring a value given to %1, which takes none: %2</source>
        <translation>Wert für %1 wird ignoriert, da es keinen erwartet: %2</translation>
    </message>
    <message>
        <source>%1 takes no value, not %2</source>
        <translation>%1 erwartet keinen Wert: %2</translation>
    </message>
    <message>
        <source>ignoring an option without its value: %1</source>
        <translation>Option ohne ihren Wert wird ignoriert: %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 and %2 are two actions: give one at a time</source>
        <translation>%1 und %2 sind zwei Aktionen: bitte nur eine auf einmal angeben</translation>
    </message>
    <message>
        <source>%1 does nothing alone: give --export FILE or --where NAME</source>
        <translation>%1 bewirkt allein nichts: --export FILE oder --where NAME angeben</translation>
    </message>
    <message>
        <source>%1 does nothing with %2</source>
        <translation>%1 bewirkt nichts zusammen mit %2</translation>
    </message>
    <message>
        <source>open the explorer (any age, live) on its own</source>
        <translation>nur den Explorer öffnen (jedes Alter, interaktiv)</translation>
    </message>
    <message>
        <source>the age in whole million years, 0 to 410 (default 0)</source>
        <translation type="vanished">das Alter in ganzen Millionen Jahren, 0 bis 410 (Vorgabe 0)</translation>
    </message>
    <message>
        <source>write the map at --age to FILE and exit, without a window; FILE ends in .png, .svg or .gif</source>
        <translation>die Karte bei --age ohne Fenster in FILE schreiben und beenden; FILE endet auf .png, .svg oder .gif</translation>
    </message>
    <message>
        <source>the picture&apos;s size in pixels (default 1236x1000; at most 8000 wide and 8000 high, a GIF 2000 x 2000)</source>
        <translation>die Bildgröße in Pixeln (Vorgabe 1236x1000; höchstens 8000 breit und 8000 hoch, ein GIF 2000 x 2000)</translation>
    </message>
    <message>
        <source>the pictures&apos; map (default) or the globe</source>
        <translation type="vanished">die Weltkarte wie in den Bildern (Vorgabe) oder der Globus</translation>
    </message>
    <message>
        <source>the map&apos;s centre meridian or the longitude the globe faces, -180 to 180 degrees east (default 25)</source>
        <translation>der Mittelmeridian der Karte oder der Längengrad, dem der Globus zugewandt ist, -180 bis 180 Grad Ost (Vorgabe 25)</translation>
    </message>
    <message>
        <source>mark a place with a pin; may be given more than once</source>
        <translation>einen Ort mit einer Stecknadel markieren; darf mehrmals angegeben werden</translation>
    </message>
    <message>
        <source>a GIF&apos;s span, in 1 million year steps (default: from --age, or 225 without it, to 0)</source>
        <translation>der Zeitraum eines GIF, in Schritten von 1 Million Jahren (Vorgabe: von --age, ohne es von 225, bis 0)</translation>
    </message>
    <message>
        <source>print where NAME was at --age as &quot;LAT LON&quot; in degrees (north and east positive) and exit</source>
        <translation>ausgeben, wo NAME bei --age lag, als „LAT LON“ in Grad (Nord und Ost positiv), und beenden</translation>
    </message>
    <message>
        <source>print this help and exit</source>
        <translation>diese Hilfe ausgeben und beenden</translation>
    </message>
    <message>
        <source>print the version and exit</source>
        <translation>die Version ausgeben und beenden</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...</source>
        <translation>Aufruf: %1 [OPTION]...</translation>
    </message>
    <message>
        <source>A viewer of continental drift. With no options it opens its window.</source>
        <translation>Ein Betrachter der Kontinentaldrift. Ohne Optionen öffnet er sein Fenster.</translation>
    </message>
    <message>
        <source>Once any option is given the arguments are one command: an unknown option, a missing value, two of --export, --where and --explore, or a value that cannot be used is one line on standard error and exit code 2, with no file and no window. Ctrl+C stops an export and leaves no file; a GIF shows its progress on a terminal.</source>
        <translation>Sobald eine Option angegeben ist, bilden die Argumente einen Befehl: eine unbekannte Option, ein fehlender Wert, zwei von --export, --where und --explore oder ein unbrauchbarer Wert ergibt eine Zeile auf der Standardfehlerausgabe und den Exit-Code 2, ohne Datei und ohne Fenster. Strg+C bricht einen Export ab und hinterlässt keine Datei; ein GIF zeigt seinen Fortschritt auf einem Terminal.</translation>
    </message>
    <message>
        <source>%1 takes one of %2, not %3</source>
        <translation>%1 erwartet eines von %2, nicht %3</translation>
    </message>
    <message>
        <source>%1 takes a whole number of million years from 0 to %2 (the span of %3), not %4</source>
        <translation>%1 erwartet eine ganze Zahl von Millionen Jahren von 0 bis %2 (der Zeitraum von %3), nicht %4</translation>
    </message>
    <message>
        <source>cannot read the plate model %1: %2</source>
        <translation>das Plattenmodell %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the age in whole million years, 0 to the model&apos;s span (410 for the default model; default 0)</source>
        <translation type="vanished">das Alter in ganzen Millionen Jahren, von 0 bis zum ältesten Alter des Modells (410 beim vorgegebenen Modell; Vorgabe 0)</translation>
    </message>
    <message>
        <source>the plate model for --export, --where and --explore (default matthews2016); ages run 0 to its span</source>
        <translation>das Plattenmodell für --export, --where und --explore (Vorgabe matthews2016); die Alter reichen von 0 bis zu seinem ältesten</translation>
    </message>
    <message>
        <source>outline a second model&apos;s land over the exported map</source>
        <translation>das Land eines zweiten Modells als Umriss über die exportierte Karte legen</translation>
    </message>
    <message>
        <source>print each model&apos;s id, span and citation and exit</source>
        <translation>von jedem Modell Kennung, Zeitraum und Quelle ausgeben und beenden</translation>
    </message>
    <message>
        <source>%1 draws the tracks of the places given with %2</source>
        <translation>%1 zeichnet die Spuren der mit %2 angegebenen Orte</translation>
    </message>
    <message>
        <source>draw the track of each --place through the ages</source>
        <translation>die Spur jedes --place durch die Zeit zeichnen</translation>
    </message>
    <message numerus="yes">
        <source>%n Ma</source>
        <comment>a model&apos;s span in --list-models: millions of years</comment>
        <translation>
            <numerusform>%n Mio. J.</numerusform>
            <numerusform>%n Mio. J.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 takes map, world or globe, not %2</source>
        <extracomment>&quot;map&quot;, &quot;world&quot; and &quot;globe&quot; are the values typed and stay in English.</extracomment>
        <translation>%1 erwartet map, world oder globe, nicht %2</translation>
    </message>
    <message>
        <source>the pictures&apos; map, cut off at its sides (default), the whole world on one map, or the globe</source>
        <translation>die Karte wie in den Bildern, an den Seiten abgeschnitten (Vorgabe), die ganze Welt auf einer Karte oder der Globus</translation>
    </message>
    <message>
        <source>%1 is %2 million years ago, beyond the span of %3 (0 to %4)</source>
        <translation>%1 liegt %2 Millionen Jahre zurück, jenseits des Zeitraums von %3 (0 bis %4)</translation>
    </message>
    <message>
        <source>%1 takes a whole number of million years from 0 to %2 or a named age (see --help), not %3 (did you mean %4?)</source>
        <translation>%1 erwartet eine ganze Zahl von Millionen Jahren von 0 bis %2 oder ein benanntes Alter (siehe --help), nicht %3 (meinten Sie %4?)</translation>
    </message>
    <message>
        <source>the age in whole million years, 0 to the model&apos;s span (410 for the default model; default 0), or a named age (below)</source>
        <translation>das Alter in ganzen Millionen Jahren, von 0 bis zum ältesten Alter des Modells (410 beim vorgegebenen Modell; Vorgabe 0), oder ein benanntes Alter (siehe unten)</translation>
    </message>
    <message>
        <source>draw today&apos;s coastlines, where they lie now, faint over the map</source>
        <translation>die heutigen Küstenlinien blass über die Karte zeichnen, wo sie heute liegen</translation>
    </message>
    <message>
        <source>draw and name the tropics and the polar circles (at today&apos;s 23.44 and 66.56 degrees) and label the parallels at the map&apos;s edge</source>
        <translation>die Wende- und Polarkreise zeichnen und benennen (bei den heutigen 23,44 und 66,56 Grad) und die Breitenkreise am Kartenrand beschriften</translation>
    </message>
    <message>
        <source>add a key of the symbols shown on the map</source>
        <translation>eine Legende der Zeichen auf der Karte hinzufügen</translation>
    </message>
    <message>
        <source>Named ages: --age, --from and --to also take the name of an event that shaped the Earth, for its age in million years (within the model&apos;s span):</source>
        <translation>Benannte Alter: --age, --from und --to nehmen auch den Namen eines Ereignisses, das die Erde geprägt hat, für sein Alter in Millionen Jahren (innerhalb des Zeitraums des Modells):</translation>
    </message>
    <message>
        <source>%1 Ma: %2</source>
        <extracomment>A named age in --help: its age in millions of years, then what happened then.</extracomment>
        <translation>%1 Mio. J.: %2</translation>
    </message>
    <message>
        <source>%1: the plate boundaries of %2 are not available here (only those of %3)</source>
        <translation>%1: Die Plattengrenzen von %2 sind hier nicht verfügbar (nur die von %3)</translation>
    </message>
    <message>
        <source>draw the plate boundaries (ridges, subduction zones, transforms) with a legend; the default model only</source>
        <translation>die Plattengrenzen (Rücken, Subduktionszonen, Transformstörungen) mit Legende zeichnen; nur beim voreingestellten Modell</translation>
    </message>
    <message>
        <source>The plate boundaries are uncertain where the data is weak: in the Pacific basin before about 150 million years ago, their ridges lay between plates that no longer exist.</source>
        <translation>Die Plattengrenzen sind unsicher, wo die Daten schwach sind: Im Pazifischen Becken vor mehr als etwa 150 Millionen Jahren lagen ihre Rücken zwischen Platten, die es nicht mehr gibt.</translation>
    </message>
    <message>
        <source>letter the age and its period large in a corner of the map, as the explorer does while it plays</source>
        <translation>das Alter und seinen Zeitabschnitt groß in eine Ecke der Karte schreiben, wie der Explorer beim Abspielen</translation>
    </message>
</context>
<context>
    <name>EraPictures</name>
    <message>
        <source>PRESENT DAY</source>
        <translation>HEUTE</translation>
    </message>
    <message>
        <source>CRETACEOUS</source>
        <translation>KREIDE</translation>
    </message>
    <message>
        <source>65 million years ago</source>
        <translation>vor 65 Millionen Jahren</translation>
    </message>
    <message>
        <source>JURASSIC</source>
        <translation>JURA</translation>
    </message>
    <message>
        <source>135 million years ago</source>
        <translation>vor 135 Millionen Jahren</translation>
    </message>
    <message>
        <source>TRIASSIC</source>
        <translation>TRIAS</translation>
    </message>
    <message>
        <source>200 million years ago</source>
        <translation>vor 200 Millionen Jahren</translation>
    </message>
    <message>
        <source>PERMIAN</source>
        <translation>PERM</translation>
    </message>
    <message>
        <source>225 million years ago</source>
        <translation>vor 225 Millionen Jahren</translation>
    </message>
    <message>
        <source>NORTH
AMERICA</source>
        <translation>NORD-
AMERIKA</translation>
    </message>
    <message>
        <source>SOUTH
AMERICA</source>
        <translation>SÜD-
AMERIKA</translation>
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
        <translation>TETHYS-
MEER</translation>
    </message>
    <message>
        <source>PANGAEA</source>
        <translation>PANGÄA</translation>
    </message>
    <message>
        <source>Equator</source>
        <translation>Äquator</translation>
    </message>
</context>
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
    <name>Latitudes</name>
    <message>
        <source>Tropic of Cancer</source>
        <translation>Nördlicher Wendekreis</translation>
    </message>
    <message>
        <source>Tropic of Capricorn</source>
        <translation>Südlicher Wendekreis</translation>
    </message>
    <message>
        <source>Arctic Circle</source>
        <translation>Nördlicher Polarkreis</translation>
    </message>
    <message>
        <source>Antarctic Circle</source>
        <translation>Südlicher Polarkreis</translation>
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
        <translation>Als Umriss: %1</translation>
    </message>
    <message>
        <source>Today&apos;s coasts (%1)</source>
        <extracomment>In the map&apos;s key: the present-day coastlines, drawn over a past age, of the model named.</extracomment>
        <translation>Heutige Küsten (%1)</translation>
    </message>
    <message>
        <source>Tropics and polar circles, at today&apos;s %1° and %2°</source>
        <translation>Wende- und Polarkreise, bei heutigen %1° und %2°</translation>
    </message>
    <message>
        <source>A place pinned, where it was</source>
        <translation>Ein markierter Ort, wo er damals lag</translation>
    </message>
    <message>
        <source>A pin whose land had not yet formed</source>
        <translation type="vanished">Eine Stecknadel, deren Land noch nicht entstanden war</translation>
    </message>
    <message>
        <source>A pin&apos;s track, its eras marked</source>
        <translation>Der Weg einer Stecknadel, mit den Ären markiert</translation>
    </message>
    <message>
        <source>A pin whose land the model places only later</source>
        <translation>Eine Stecknadel, deren Land das Modell erst später verzeichnet</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Permian, 225 million years ago</source>
        <translation>Perm, vor 225 Millionen Jahren</translation>
    </message>
    <message>
        <source>World map of the continents in the Permian, when all land formed Pangaea</source>
        <translation>Weltkarte der Kontinente im Perm, als alles Land Pangäa bildete</translation>
    </message>
    <message>
        <source>Triassic, 200 million years ago</source>
        <translation>Trias, vor 200 Millionen Jahren</translation>
    </message>
    <message>
        <source>World map of the continents in the Triassic, with Laurasia in the north and Gondwanaland in the south</source>
        <translation>Weltkarte der Kontinente in der Trias, mit Laurasia im Norden und Gondwana im Süden</translation>
    </message>
    <message>
        <source>Jurassic, 135 million years ago</source>
        <translation>Jura, vor 135 Millionen Jahren</translation>
    </message>
    <message>
        <source>World map of the continents in the Jurassic</source>
        <translation>Weltkarte der Kontinente im Jura</translation>
    </message>
    <message>
        <source>Cretaceous, 65 million years ago</source>
        <translation>Kreide, vor 65 Millionen Jahren</translation>
    </message>
    <message>
        <source>World map of the continents in the Cretaceous</source>
        <translation>Weltkarte der Kontinente in der Kreide</translation>
    </message>
    <message>
        <source>Present day</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>World map of the continents today</source>
        <translation>Weltkarte der Kontinente heute</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Heute</translation>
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
        <source>Slide Show</source>
        <translation>Diashow</translation>
    </message>
    <message>
        <source>USGS Plate Tectonics</source>
        <translation>USGS: Plattentektonik</translation>
    </message>
    <message>
        <source>Opens the US Geological Survey page on the history of plate tectonics</source>
        <translation>Öffnet die Seite des US Geological Survey zur Geschichte der Plattentektonik</translation>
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
        <translation type="vanished">eine Größe darf höchstens %1 Pixel breit sein</translation>
    </message>
    <message>
        <source>a size can be at most %1 pixels high</source>
        <translation type="vanished">eine Größe darf höchstens %1 Pixel hoch sein</translation>
    </message>
    <message>
        <source>an age must be between 0 and %1 million years</source>
        <translation type="vanished">ein Alter muss zwischen 0 und %1 Millionen Jahren liegen</translation>
    </message>
    <message>
        <source>a step must be more than 0 million years</source>
        <translation>ein Schritt muss größer als 0 Millionen Jahre sein</translation>
    </message>
    <message>
        <source>an animation needs two different ages</source>
        <translation type="vanished">eine Animation braucht zwei verschiedene Alter</translation>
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
        <translation type="vanished">heute</translation>
    </message>
    <message>
        <source>%1 to %2. Plate model: %3</source>
        <translation>%1 bis %2. Plattenmodell: %3</translation>
    </message>
    <message>
        <source>cannot tell the format of %1: name it .png, .svg or .gif</source>
        <translation>das Format von %1 ist nicht erkennbar: die Datei muss auf .png, .svg oder .gif enden</translation>
    </message>
    <message>
        <source>cannot write %1: it is not a regular file, and is left as it is</source>
        <translation>%1 kann nicht geschrieben werden: es ist keine gewöhnliche Datei und bleibt, wie es ist</translation>
    </message>
    <message>
        <source>an animation needs two different ages at least %1 million years apart</source>
        <translation type="vanished">eine Animation braucht zwei verschiedene Alter, mindestens %1 Millionen Jahre auseinander</translation>
    </message>
    <message>
        <source>an animation can be at most %1 x %1 pixels</source>
        <translation type="vanished">eine Animation darf höchstens %1 x %1 Pixel groß sein</translation>
    </message>
    <message>
        <source>the drawing was not written whole</source>
        <translation>die Zeichnung wurde nicht vollständig geschrieben</translation>
    </message>
    <message>
        <source>the present day</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>Plate model: %1, outlined: %2</source>
        <translation>Plattenmodell: %1, als Umriss: %2</translation>
    </message>
    <message>
        <source>Plate model: %1</source>
        <translation>Plattenmodell: %1</translation>
    </message>
    <message>
        <source>%1 Compared with: %2</source>
        <translation>%1 Verglichen mit: %2</translation>
    </message>
    <message>
        <source>Compared model</source>
        <translation>Verglichenes Modell</translation>
    </message>
    <message numerus="yes">
        <source>a size can be at most %n pixels wide</source>
        <translation>
            <numerusform>eine Größe darf höchstens %n Pixel breit sein</numerusform>
            <numerusform>eine Größe darf höchstens %n Pixel breit sein</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>a size can be at most %n pixels high</source>
        <translation>
            <numerusform>eine Größe darf höchstens %n Pixel hoch sein</numerusform>
            <numerusform>eine Größe darf höchstens %n Pixel hoch sein</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>an age must be between 0 and %n million years</source>
        <translation>
            <numerusform>ein Alter muss zwischen 0 und %n Million Jahren liegen</numerusform>
            <numerusform>ein Alter muss zwischen 0 und %n Millionen Jahren liegen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>an animation needs two different ages at least %n million years apart</source>
        <translation>
            <numerusform>eine Animation braucht zwei verschiedene Alter, mindestens %n Million Jahre auseinander</numerusform>
            <numerusform>eine Animation braucht zwei verschiedene Alter, mindestens %n Millionen Jahre auseinander</numerusform>
        </translation>
    </message>
    <message>
        <source>an animation needs two different ages at least %L1 million years apart</source>
        <comment>a step with a fraction, such as 0.5</comment>
        <translation>eine Animation braucht zwei verschiedene Alter, mindestens %L1 Millionen Jahre auseinander</translation>
    </message>
    <message numerus="yes">
        <source>an animation can be at most %n x %n pixels</source>
        <translation>
            <numerusform>eine Animation darf höchstens %n x %n Pixel groß sein</numerusform>
            <numerusform>eine Animation darf höchstens %n x %n Pixel groß sein</numerusform>
        </translation>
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
        <translation>Dieser Punkt liegt im Meer: Er gehört zu keiner Platte</translation>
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
        <translation type="vanished">dieses Land war noch nicht entstanden</translation>
    </message>
    <message>
        <source>present day</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>%1 million years ago</source>
        <translation type="vanished">vor %L1 Millionen Jahren</translation>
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
    <message numerus="yes">
        <source>%n million years ago</source>
        <translation>
            <numerusform>vor %Ln Million Jahren</numerusform>
            <numerusform>vor %Ln Millionen Jahren</numerusform>
        </translation>
    </message>
    <message>
        <source>%L1 million years ago</source>
        <comment>an age with a fraction, such as 1.5</comment>
        <translation>vor %L1 Millionen Jahren</translation>
    </message>
    <message>
        <source>the model places this land only from a later age</source>
        <translation>das Modell verzeichnet dieses Land erst ab einer späteren Zeit</translation>
    </message>
</context>
<context>
    <name>PinLayer</name>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>%1 Ma</source>
        <translation>%1 Mio. J.</translation>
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
    <message>
        <source>Saving the map…</source>
        <translation>Die Karte wird gespeichert…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Saving cancelled</source>
        <translation>Speichern abgebrochen</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <source>Copied the map</source>
        <translation>Karte kopiert</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Keep the map&apos;s proportions</source>
        <translation>&amp;Seitenverhältnis der Karte beibehalten</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>The link is too long: it is ignored.</source>
        <translation>Der Link ist zu lang: Er wird nicht beachtet.</translation>
    </message>
    <message>
        <source>No such plate model: %1</source>
        <translation>Dieses Plattenmodell gibt es nicht: %1</translation>
    </message>
    <message>
        <source>Not an age: %1</source>
        <translation>Kein Alter: %1</translation>
    </message>
    <message>
        <source>This page shows the map and the globe; the map is shown.</source>
        <translation>Diese Seite zeigt die Karte und den Globus; die Karte wird gezeigt.</translation>
    </message>
    <message>
        <source>No such view: %1</source>
        <translation>Diese Ansicht gibt es nicht: %1</translation>
    </message>
    <message>
        <source>Not a centre: %1</source>
        <translation>Keine Mitte: %1</translation>
    </message>
    <message>
        <source>Not a pin: %1</source>
        <translation>Keine Stecknadel: %1</translation>
    </message>
    <message>
        <source>Not understood in the link: %1</source>
        <translation>Im Link nicht verstanden: %1</translation>
    </message>
    <message numerus="yes">
        <source>A link holds at most %n pins: the first are kept.</source>
        <translation>
            <numerusform>Ein Link enthält höchstens %n Stecknadel: Die erste wird behalten.</numerusform>
            <numerusform>Ein Link enthält höchstens %n Stecknadeln: Die ersten werden behalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>The age is outside the model&apos;s span: %1 Ma is shown.</source>
        <translation>Das Alter liegt außerhalb der Spanne des Modells: %1 Mio. J. wird gezeigt.</translation>
    </message>
    <message>
        <source>Show the pins&apos; tracks</source>
        <translation>Spuren der Stecknadeln zeigen</translation>
    </message>
    <message>
        <source>Save as PNG</source>
        <translation>Als PNG speichern</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>The link to this map is copied.</source>
        <translation>Der Link zu dieser Karte ist kopiert.</translation>
    </message>
    <message>
        <source>Copy the link shown.</source>
        <translation>Kopieren Sie den angezeigten Link.</translation>
    </message>
    <message>
        <source>Markup is not kept in a pin&apos;s name: %1</source>
        <translation>Markup wird in einem Stecknadelnamen nicht übernommen: %1</translation>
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
        <translation type="vanished">vor %L1 Millionen Jahren</translation>
    </message>
    <message>
        <source>The age must be between 0 and %1 million years, not %2.</source>
        <translation type="vanished">Das Alter muss zwischen 0 und %1 Millionen Jahren liegen, nicht bei %L2.</translation>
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
        <translation type="vanished">Das Land, auf dem %1 liegt, war %2 noch nicht entstanden.</translation>
    </message>
    <message numerus="yes">
        <source>The age must be between 0 and %n million years, not %1.</source>
        <translation>
            <numerusform>Das Alter muss zwischen 0 und %n Million Jahren liegen, nicht bei %L1.</numerusform>
            <numerusform>Das Alter muss zwischen 0 und %n Millionen Jahren liegen, nicht bei %L1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The plate model places the land of %1 only from a later age, not %2.</source>
        <translation>Das Plattenmodell verzeichnet das Land, auf dem %1 liegt, erst ab einer späteren Zeit, nicht %2.</translation>
    </message>
</context>
<context>
    <name>explorer::ExplorerWindow</name>
    <message>
        <source>Pangeo Explorer</source>
        <translation>Pangeo-Explorer</translation>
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
        <translation type="vanished">Früh&amp;este Zeit, vor %1 Millionen Jahren</translation>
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
        <translation type="vanished">&amp;Schließen</translation>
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
        <translation type="vanished">Zu %1 Millionen Jahren vor heute springen, zur Karte „%2“ des Hauptfensters (%3)</translation>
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
        <translation type="vanished">&amp;Ansicht:</translation>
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
        <translation>M&amp;itte:</translation>
    </message>
    <message>
        <source>Centre longitude of the map, degrees east</source>
        <translation>Längengrad der Kartenmitte, Grad Ost</translation>
    </message>
    <message>
        <source>° E</source>
        <translation type="vanished">° O</translation>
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
    <message>
        <source>A&amp;ge:</source>
        <translation>A&amp;lter:</translation>
    </message>
    <message>
        <source> Ma</source>
        <translation> Mio. J.</translation>
    </message>
    <message>
        <source>Longitude the globe faces, degrees east</source>
        <translation>Längengrad, dem der Globus zugewandt ist, in Grad Ost</translation>
    </message>
    <message>
        <source>&amp;Model</source>
        <translation>&amp;Modell</translation>
    </message>
    <message>
        <source>&amp;Compare with…</source>
        <translation>&amp;Vergleichen mit…</translation>
    </message>
    <message>
        <source>&amp;Nothing</source>
        <translation>&amp;Nichts</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 reaches back to %2 million years ago: shown at its oldest age, not at %3.</source>
        <translation type="vanished">%1 reicht bis vor %2 Millionen Jahren zurück: gezeigt im ältesten Alter des Modells, nicht bei %3.</translation>
    </message>
    <message>
        <source>Plate model: %1</source>
        <translation>Plattenmodell: %1</translation>
    </message>
    <message>
        <source>Pangeo Explorer — %1</source>
        <translation>Pangeo-Explorer – %1</translation>
    </message>
    <message>
        <source>Outlined: %1</source>
        <translation>Als Umriss: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 reaches back to %n million years ago: shown at its oldest age, not at %2.</source>
        <translation>
            <numerusform>%1 reicht bis vor %Ln Million Jahren zurück: gezeigt im ältesten Alter des Modells, nicht bei %2.</numerusform>
            <numerusform>%1 reicht bis vor %Ln Millionen Jahren zurück: gezeigt im ältesten Alter des Modells, nicht bei %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Old&amp;est, %n million years ago</source>
        <translation>
            <numerusform>Früh&amp;este Zeit, vor %Ln Million Jahren</numerusform>
            <numerusform>Früh&amp;este Zeit, vor %Ln Millionen Jahren</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Go to %n million years ago, the main window&apos;s %1 map (%2)</source>
        <translation>
            <numerusform>Zu %Ln Million Jahren vor heute springen, zur Karte „%1“ des Hauptfensters (%2)</numerusform>
            <numerusform>Zu %Ln Millionen Jahren vor heute springen, zur Karte „%1“ des Hauptfensters (%2)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 Ma</source>
        <translation>vor %1 Mio. J.</translation>
    </message>
    <message numerus="yes">
        <source>%n million years ago</source>
        <translation>
            <numerusform>vor %n Million Jahren</numerusform>
            <numerusform>vor %n Millionen Jahren</numerusform>
        </translation>
    </message>
    <message>
        <source>It is no longer outlined.</source>
        <translation>Es wird nicht mehr als Umriss gezeigt.</translation>
    </message>
    <message>
        <source>Older eve&amp;nt</source>
        <translation>Älteres Ereigni&amp;s</translation>
    </message>
    <message>
        <source>Youn&amp;ger event</source>
        <translation>Jüngeres E&amp;reignis</translation>
    </message>
    <message>
        <source>E&amp;vents</source>
        <translation>Ereign&amp;isse</translation>
    </message>
    <message>
        <source>&amp;Today&apos;s Coasts</source>
        <translation>&amp;Heutige Küsten</translation>
    </message>
    <message>
        <source>The present-day coastlines where they lie now, faint over any age</source>
        <translation>Die heutigen Küstenlinien, wo sie heute liegen, blass über jedem Alter</translation>
    </message>
    <message>
        <source>&amp;Latitudes</source>
        <translation>&amp;Breitenkreise</translation>
    </message>
    <message>
        <source>The tropics and the polar circles at today&apos;s latitudes (%1° and %2°), and the parallels&apos; latitudes at the map&apos;s edge</source>
        <translation>Die Wende- und Polarkreise in ihrer heutigen Breite (%1° und %2°) und die Breiten der Breitenkreise am Kartenrand</translation>
    </message>
    <message>
        <source>Le&amp;gend</source>
        <translation>&amp;Legende</translation>
    </message>
    <message>
        <source>A key of the symbols shown on the map</source>
        <translation>Eine Legende der Zeichen auf der Karte</translation>
    </message>
    <message>
        <source>%1 Ma: %2</source>
        <extracomment>An event in the Time menu&apos;s list: its age in millions of years, then its line.</extracomment>
        <translation>%1 Mio. J.: %2</translation>
    </message>
    <message>
        <source>%1 million years ago: %2</source>
        <translation>Vor %1 Millionen Jahren: %2</translation>
    </message>
    <message>
        <source>Vi&amp;ew</source>
        <translation type="vanished">Ansi&amp;cht</translation>
    </message>
    <message>
        <source>Plate &amp;boundaries</source>
        <translation type="vanished">Platten&amp;grenzen</translation>
    </message>
    <message>
        <source>The plate boundaries of %1 are not available here.</source>
        <translation>Die Plattengrenzen von %1 sind hier nicht verfügbar.</translation>
    </message>
    <message>
        <source>Mid-ocean ridges, subduction zones and transforms, and the plate under the pointer</source>
        <translation>Mittelozeanische Rücken, Subduktionszonen und Transformstörungen, und die Platte unter dem Zeiger</translation>
    </message>
    <message>
        <source>Paused at %1: Space plays on.</source>
        <translation>Angehalten bei %1: Leertaste spielt weiter.</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Pause at the &amp;five pictures&apos; ages</source>
        <translation>An den Altern der fünf &amp;Bilder anhalten</translation>
    </message>
    <message>
        <source>Play the &amp;whole span</source>
        <translation>&amp;Ganze Zeitspanne abspielen</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Vollbild</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Vollbild verlassen</translation>
    </message>
    <message>
        <source>&amp;Places</source>
        <translation>&amp;Orte</translation>
    </message>
    <message>
        <source>&amp;Age on Map</source>
        <translation>&amp;Alter auf der Karte</translation>
    </message>
    <message>
        <source>&amp;Bigger Type</source>
        <translation>Schrift &amp;größer</translation>
    </message>
    <message>
        <source>&amp;Smaller Type</source>
        <translation>Schrift &amp;kleiner</translation>
    </message>
    <message>
        <source>&amp;Normal Type</source>
        <translation>Schrift &amp;normal</translation>
    </message>
    <message>
        <source>Type at %1 %</source>
        <translation>Schrift auf %1 %</translation>
    </message>
    <message>
        <source>Fr&amp;om:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>Play from, millions of years ago</source>
        <translation>Abspielen ab, vor Millionen Jahren</translation>
    </message>
    <message>
        <source>&amp;Up to:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Play up to, millions of years ago</source>
        <translation>Abspielen bis, vor Millionen Jahren</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Play round and round (Ctrl+R)</source>
        <translation>Immer wieder von vorn abspielen (Strg+R)</translation>
    </message>
    <message>
        <source>Pause at the five ages</source>
        <translation>An den fünf Altern anhalten</translation>
    </message>
    <message>
        <source>Pause at 225, 200, 135, 65 Ma and the present day (Ctrl+P)</source>
        <translation>Bei 225, 200, 135, 65 Mio. J. und heute anhalten (Strg+P)</translation>
    </message>
    <message>
        <source>Vie&amp;w:</source>
        <translation>Ansi&amp;cht:</translation>
    </message>
    <message>
        <source>Pause at the &amp;marked events</source>
        <translation>An den &amp;markierten Ereignissen anhalten</translation>
    </message>
    <message>
        <source>Plate bo&amp;undaries</source>
        <translation>&amp;Plattengrenzen</translation>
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
        <translation>%1° O</translation>
    </message>
    <message>
        <source>%1° W</source>
        <translation>%1° W</translation>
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
    <name>explorer::MapView</name>
    <message numerus="yes">
        <source>A map holds at most %n pins: remove one to add another.</source>
        <translation>
            <numerusform>Eine Karte trägt höchstens %n Stecknadel: Entfernen Sie eine, um eine andere hinzuzufügen.</numerusform>
            <numerusform>Eine Karte trägt höchstens %n Stecknadeln: Entfernen Sie eine, um eine andere hinzuzufügen.</numerusform>
        </translation>
    </message>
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
        <translation type="vanished">vor %L1 Millionen Jahren</translation>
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
    <message numerus="yes">
        <source>%n million years ago</source>
        <translation>
            <numerusform>vor %Ln Million Jahren</numerusform>
            <numerusform>vor %Ln Millionen Jahren</numerusform>
        </translation>
    </message>
    <message>
        <source>%L1 million years ago</source>
        <comment>an age with a fraction, such as 1.5</comment>
        <translation>vor %L1 Millionen Jahren</translation>
    </message>
    <message>
        <source>The plate boundaries could not be read: %1</source>
        <translation>Die Plattengrenzen konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No plate of the model resolves here at this age</source>
        <translation>Hier ergibt das Modell in diesem Alter keine Platte</translation>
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
        <translation type="vanished">Ort &amp;finden:</translation>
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
        <translation type="vanished">&amp;Spur der gewählten Stecknadel zeigen</translation>
    </message>
    <message>
        <source>Show track of the selected pin</source>
        <translation type="vanished">Spur der gewählten Stecknadel zeigen</translation>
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
        <translation type="vanished">Stecknadel entfernen</translation>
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
        <translation type="vanished">&amp;Spur zeigen</translation>
    </message>
    <message>
        <source>Show the selected pin&apos;s &amp;track</source>
        <translation type="vanished">&amp;Spur der gewählten Stecknadel zeigen</translation>
    </message>
    <message>
        <source>Show the selected pin&apos;s track</source>
        <translation>Spur der gewählten Stecknadel zeigen</translation>
    </message>
    <message>
        <source>Re&amp;name pin…</source>
        <translation>Stecknadel &amp;umbenennen…</translation>
    </message>
    <message>
        <source>Rename Pin</source>
        <translation>Stecknadel umbenennen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>No place matches “%1”.</source>
        <translation>Kein Ort passt zu „%1“.</translation>
    </message>
    <message>
        <source>No place matches “%1”. Did you mean:</source>
        <translation>Kein Ort passt zu „%1“. Meinten Sie:</translation>
    </message>
    <message>
        <source>Show this pin&apos;s &amp;track</source>
        <translation>&amp;Spur dieser Stecknadel zeigen</translation>
    </message>
    <message>
        <source>%1 (out of view)</source>
        <extracomment>A pin placed at the age shown whose mark is beyond the map&apos;s edge or on the far side of the globe.</extracomment>
        <translation>%1 (außerhalb der Ansicht)</translation>
    </message>
    <message>
        <source>Fi&amp;nd a place:</source>
        <translation>Ort &amp;finden:</translation>
    </message>
    <message>
        <source>Show the selected pin&apos;s trac&amp;k</source>
        <translation>&amp;Spur der gewählten Stecknadel zeigen</translation>
    </message>
    <message>
        <source>The Places panel is closed: Ctrl+F shows it again.</source>
        <translation type="vanished">Die Leiste „Orte“ ist geschlossen: Strg+F zeigt sie wieder.</translation>
    </message>
    <message>
        <source>%1 is pinned already: its pin is selected.</source>
        <translation>%1 hat schon eine Stecknadel: Sie ist jetzt ausgewählt.</translation>
    </message>
    <message>
        <source>Remove &amp;all pins…</source>
        <translation>Alle entfe&amp;rnen…</translation>
    </message>
    <message>
        <source>Remove all pins</source>
        <translation>Alle Stecknadeln entfernen</translation>
    </message>
    <message>
        <source>Remove &amp;All Pins…</source>
        <translation>&amp;Alle Stecknadeln entfernen…</translation>
    </message>
    <message>
        <source>The Places panel is closed: F9 or Ctrl+F shows it again.</source>
        <translation>Die Leiste „Orte“ ist geschlossen: F9 oder Strg+F zeigt sie wieder.</translation>
    </message>
    <message>
        <source>Remove All Pins</source>
        <translation>Alle Stecknadeln entfernen</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n pins from the map? Their names and tracks go with them.</source>
        <translation>
            <numerusform>Die Stecknadel von der Karte entfernen? Ihr Name und ihre Spur gehen mit.</numerusform>
            <numerusform>Alle %n Stecknadeln von der Karte entfernen? Ihre Namen und Spuren gehen mit.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pins removed.</source>
        <translation>
            <numerusform>%n Stecknadel entfernt.</numerusform>
            <numerusform>%n Stecknadeln entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>On no plate the model resolves at this age</source>
        <translation>Auf keiner Platte, die das Modell in diesem Alter ergibt</translation>
    </message>
</context>
<context>
    <name>explorer::TimeBar</name>
    <message>
        <source>Geological time scale</source>
        <translation>Geologische Zeitskala</translation>
    </message>
    <message>
        <source>%1 (%2 million years ago)</source>
        <translation>%1 (vor %2 Millionen Jahren)</translation>
    </message>
</context>
</TS>
