<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GeologicTime</name>
    <message>
        <source>Jurassic</source>
        <translation>Jura</translation>
    </message>
    <message>
        <source>Triassic</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1, %n million years ago</source>
        <translation type="unfinished">
            <numerusform>%1, vor %n Million Jahren</numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Liassic</source>
        <translation type="obsolete">Lias</translation>
    </message>
    <message>
        <source>Dogger</source>
        <translation type="vanished">Dogger</translation>
    </message>
</context>
</TS>
