<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>maputil::ToolDialog</name>
    <message>
        <source>Cities</source>
        <translation>Städte</translation>
    </message>
    <message>
        <source>Pin point %1 here</source>
        <translation>Punkt %1 hier anheften</translation>
    </message>
    <message>
        <source>Move the zero point to pin %1</source>
        <translation>Nullpunkt zur Nadel %1 verschieben</translation>
    </message>
    <message>
        <source>Fit the calibration to both pins</source>
        <translation>Kalibrierung an beide Nadeln anpassen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Revert to file</source>
        <translation>Auf Dateistand zurücksetzen</translation>
    </message>
    <message>
        <source>Loupes</source>
        <translation>Lupen</translation>
    </message>
    <message>
        <source>Graticule</source>
        <translation>Gradnetz</translation>
    </message>
    <message>
        <source>This tool calibrates the background maps that lie beside it: for each map, an image (Name.jpg, 635 x 292 pixels) and a calibration file (Name.cfg). Choose the map in the list at the bottom; its context menu shows &quot;Maps not listed…&quot;, the calibration files of the folder that gave no map, and why.

Type a place you know into Lon1 and Lat1, and another into Lon2 and Lat2: decimal degrees (51.50), 51°30&apos;N, 51 30 N, 12,4964, or a pasted pair such as 41.9028, 12.4964 (latitude first), which fills both fields. A city&apos;s name, such as Rome, is completed, and the fields&apos; context menu lists the cities. A cross follows as you type, and PX / PY give its pixel. A field framed in red holds a value out of range or no coordinate at all. The check box shows the routes between world cities; the colour list sets the colour of every mark.

Move the zero point, and every mark with it, until the crosses sit on their places: drag the map with the mouse, or press left, right, up and down (or the arrow keys while the map or a nudge button has the focus): 1 pixel a press, 10 with Shift, 100 with Ctrl. The label in the map&apos;s corner shows the degrees under the mouse, or the zero point and the ratios.

On the map, L shows a loupe for each cross and G the graticule. Right-click where a typed place really is to pin it: the label then shows what is left after the best shift, and the menu moves the zero point to a pin or fits the zero point and both ratios to two pins.

Ctrl+Z undoes a change, Ctrl+Shift+Z or Ctrl+Y redoes it; the map&apos;s context menu also offers &quot;Revert to file&quot;. A caption ending in * means the calibration differs from the file. &quot;Write change to current CFG&quot; saves it in the map&apos;s calibration file.

&quot;Refresh display&quot; reads the folder again. Choosing another map, Refresh and Exit ask before an unsaved change is lost. Exit closes the tool.</source>
        <translation>Dieses Werkzeug kalibriert die Hintergrundkarten, die neben ihm liegen: zu jeder Karte ein Bild (Name.jpg, 635 x 292 Pixel) und eine Kalibrierungsdatei (Name.cfg). Wählen Sie die Karte in der Liste unten; ihr Kontextmenü zeigt „Nicht aufgeführte Karten…“: die Kalibrierungsdateien des Ordners, die keine Karte ergaben, und warum.

Geben Sie einen bekannten Ort in Lä1 und Br1 ein, einen weiteren in Lä2 und Br2: Dezimalgrad (51.50), 51°30&apos;N, 51 30 N, 12,4964 oder ein eingefügtes Paar wie 41.9028, 12.4964 (Breite zuerst), das beide Felder füllt. Der Name einer Stadt, etwa Rome, wird ergänzt, und das Kontextmenü der Felder listet die Städte. Während Sie tippen, folgt ein Kreuz, und PX / PY zeigen sein Pixel. Ein rot umrahmtes Feld enthält einen Wert außerhalb des Bereichs oder gar keine Koordinate. Das Kontrollkästchen zeigt die Routen zwischen Weltstädten; die Farbliste legt die Farbe aller Markierungen fest.

Verschieben Sie den Nullpunkt und mit ihm jede Markierung, bis die Kreuze auf ihren Orten sitzen: ziehen Sie die Karte mit der Maus, oder drücken Sie links, rechts, hoch und runter (oder die Pfeiltasten, während die Karte oder eine Schiebetaste den Fokus hat): 1 Pixel je Druck, 10 mit Umschalt, 100 mit Strg. Die Beschriftung in der Ecke der Karte zeigt die Grade unter der Maus, oder den Nullpunkt und die Verhältnisse.

Auf der Karte zeigt L für jedes Kreuz eine Lupe und G das Gradnetz. Klicken Sie mit der rechten Maustaste dorthin, wo ein eingegebener Ort wirklich liegt, um ihn anzuheften: die Beschriftung zeigt dann, was nach der besten Verschiebung bleibt, und das Menü verschiebt den Nullpunkt zu einer Nadel oder passt Nullpunkt und beide Verhältnisse an zwei Nadeln an.

Strg+Z macht eine Änderung rückgängig, Strg+Umschalt+Z oder Strg+Y wiederholt sie; das Kontextmenü der Karte bietet auch „Auf Dateistand zurücksetzen“. Ein Titel, der auf * endet, bedeutet, dass die Kalibrierung von der Datei abweicht. „Änderung in die CFG schreiben“ speichert sie in der Kalibrierungsdatei der Karte.

„Anzeige auffrischen“ liest den Ordner neu. Eine andere Karte zu wählen, Auffrischen und Beenden fragen, bevor eine ungespeicherte Änderung verloren geht. Beenden schließt das Werkzeug.</translation>
    </message>
    <message>
        <source>Maps not listed…</source>
        <translation>Nicht aufgeführte Karten…</translation>
    </message>
    <message>
        <source>Maps not listed</source>
        <translation>Nicht aufgeführte Karten</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Zero point</source>
        <translation>Nullpunkt</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>The map image with the marks. Drag it, or press the arrow keys, to move the zero point.</source>
        <translation>Das Kartenbild mit den Markierungen. Ziehen Sie es oder drücken Sie die Pfeiltasten, um den Nullpunkt zu verschieben.</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Pixel column of point %1</source>
        <translation>Pixelspalte von Punkt %1</translation>
    </message>
    <message>
        <source>Pixel row of point %1</source>
        <translation>Pixelzeile von Punkt %1</translation>
    </message>
</context>
<context>
    <name>maputil::texts</name>
    <message>
        <source>Vantorra map utility</source>
        <translation>Vantorra-Kartenwerkzeug</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Refresh display (reload cfg, find map display cross)</source>
        <translation>Anzeige auffrischen (cfg neu laden, Kreuze neu zeichnen)</translation>
    </message>
    <message>
        <source>Enter somes remarquable longitude and latitude point to be shown as cross on map to help you tune the cfg  (ex 51.50  NOT 51&apos;30)</source>
        <translation>Geben Sie markante Punkte in Länge und Breite ein, die als Kreuz auf der Karte erscheinen und beim Abstimmen der cfg helfen  (z. B. 51.50  NICHT 51&apos;30)</translation>
    </message>
    <message>
        <source>Lon1</source>
        <translation>Lä1</translation>
    </message>
    <message>
        <source>Lat1</source>
        <translation>Br1</translation>
    </message>
    <message>
        <source>Lon2</source>
        <translation>Lä2</translation>
    </message>
    <message>
        <source>Lat2</source>
        <translation>Br2</translation>
    </message>
    <message>
        <source>Show 11 fake flight beetween rome new-york london geneva tokyo reykjavik san luca and cap town</source>
        <translation>Beispielflüge zwischen Rom, New York, London, Genf, Tokio, Reykjavik, San Luca und Kapstadt zeigen</translation>
    </message>
    <message>
        <source>PX</source>
        <translation>PX</translation>
    </message>
    <message>
        <source>PY</source>
        <translation>PY</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>up</source>
        <translation>hoch</translation>
    </message>
    <message>
        <source>down</source>
        <translation>runter</translation>
    </message>
    <message>
        <source>Move &quot;LongitudeZeroInPixel&quot;  and &quot;LatitudeZeroInPixel &quot; point.</source>
        <translation>Punkt „LongitudeZeroInPixel“ und „LatitudeZeroInPixel“ verschieben.</translation>
    </message>
    <message>
        <source>Write change to current CFG</source>
        <translation>Änderung in die CFG schreiben</translation>
    </message>
    <message>
        <source>Error Map</source>
        <translation>Fehler Karte</translation>
    </message>
    <message>
        <source>Error with map directory, unable to load map</source>
        <translation>Fehler im Kartenordner, die Karte kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Error no map found in map directory</source>
        <translation>Fehler: keine Karte im Kartenordner gefunden</translation>
    </message>
    <message>
        <source>Unable to load the Jpg image.</source>
        <translation>Das JPG-Bild kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>Error Map image size</source>
        <translation>Fehler Kartenbildgröße</translation>
    </message>
    <message>
        <source>Error, the jpg background of the map must be 635x292</source>
        <translation>Fehler: der JPG-Hintergrund der Karte muss 635x292 groß sein</translation>
    </message>
    <message>
        <source>Unable to write the cfg file of the current map.</source>
        <translation>Die cfg-Datei der aktuellen Karte kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>error longitude%1 or latitude%1 point</source>
        <translation>Fehler Länge%1 oder Breite%1 des Punkts</translation>
    </message>
    <message>
        <source>longitude must be greater than -180.0 and lower than 180.0
latitude must be greater than -90.0 and lower than 90.0</source>
        <translation>Die Länge muss größer als -180.0 und kleiner als 180.0 sein
Die Breite muss größer als -90.0 und kleiner als 90.0 sein</translation>
    </message>
    <message>
        <source>Fit to pins</source>
        <translation>An Nadeln anpassen</translation>
    </message>
    <message>
        <source>The two places share a longitude: their pins cannot tell the x ratio.</source>
        <translation>Beide Orte haben dieselbe Länge: ihre Nadeln bestimmen das x-Verhältnis nicht.</translation>
    </message>
    <message>
        <source>The two places share a latitude: their pins cannot tell the y ratio.</source>
        <translation>Beide Orte haben dieselbe Breite: ihre Nadeln bestimmen das y-Verhältnis nicht.</translation>
    </message>
    <message>
        <source>The pins are not in the places&apos; east-west order.</source>
        <translation>Die Nadeln stehen nicht in der Ost-West-Reihenfolge der Orte.</translation>
    </message>
    <message>
        <source>The pins are not in the places&apos; north-south order.</source>
        <translation>Die Nadeln stehen nicht in der Nord-Süd-Reihenfolge der Orte.</translation>
    </message>
    <message>
        <source>No calibration puts both places on these pins.</source>
        <translation>Keine Kalibrierung bringt beide Orte auf diese Nadeln.</translation>
    </message>
    <message>
        <source>%1.cfg was changed by another program since it was read. Overwrite it?</source>
        <translation>%1.cfg wurde seit dem Lesen von einem anderen Programm geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>Write the change to %1.cfg?</source>
        <translation>Die Änderung in %1.cfg schreiben?</translation>
    </message>
    <message>
        <source>A pair of coordinates: press Enter to fill both fields.</source>
        <translation>Ein Koordinatenpaar: Eingabe drücken, um beide Felder zu füllen.</translation>
    </message>
    <message>
        <source>A latitude (N or S) in a longitude field.</source>
        <translation>Eine Breite (N oder S) in einem Längenfeld.</translation>
    </message>
    <message>
        <source>A longitude (E or W) in a latitude field.</source>
        <translation>Eine Länge (E oder W) in einem Breitenfeld.</translation>
    </message>
    <message>
        <source>Not a coordinate. Write e.g. 51.5, 51,5, 51°30&apos;N or 51 30 N.</source>
        <translation>Keine Koordinate. Schreiben Sie z. B. 51.5, 51,5, 51°30&apos;N oder 51 30 N.</translation>
    </message>
    <message>
        <source>zero %1, %2   ratio %3 × %4</source>
        <translation>Null %1, %2   Verhältnis %3 × %4</translation>
    </message>
    <message>
        <source>lon %1   lat %2   pixel %3, %4</source>
        <translation>Lä %1   Br %2   Pixel %3, %4</translation>
    </message>
    <message>
        <source>pin %1 %2 px</source>
        <translation>Nadel %1 %2 px</translation>
    </message>
    <message>
        <source>after shift %1</source>
        <translation>nach Verschiebung %1</translation>
    </message>
    <message>
        <source>no shift fixes:</source>
        <translation>keine Verschiebung behebt:</translation>
    </message>
    <message>
        <source>ratio x %1</source>
        <translation>Verhältnis x %1</translation>
    </message>
    <message>
        <source>ratio y %1</source>
        <translation>Verhältnis y %1</translation>
    </message>
    <message>
        <source>180°W %1, 180°E %2</source>
        <translation>180°W %1, 180°O %2</translation>
    </message>
    <message>
        <source>on the edge</source>
        <translation>am Rand</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>no image beside it</source>
        <translation>kein Bild daneben</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>es fehlt %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>beyond the %1 names the listing takes</source>
        <translation>jenseits der %1 Namen, die die Liste aufnimmt</translation>
    </message>
    <message>
        <source>Every calibration file of the folder gave a map.</source>
        <translation>Jede Kalibrierungsdatei des Ordners ergab eine Karte.</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>%1°E</source>
        <translation>%1°O</translation>
    </message>
    <message>
        <source>%1°W</source>
        <translation>%1°W</translation>
    </message>
    <message>
        <source>%1°N</source>
        <translation>%1°N</translation>
    </message>
    <message>
        <source>%1°S</source>
        <translation>%1°S</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
</TS>
