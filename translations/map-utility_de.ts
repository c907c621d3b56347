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
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Move the zero point left (Left arrow; Shift 10, Ctrl 100)</source>
        <translation>Nullpunkt nach links verschieben (Pfeiltaste links; Umschalt 10, Strg 100)</translation>
    </message>
    <message>
        <source>Move the zero point right (Right arrow; Shift 10, Ctrl 100)</source>
        <translation>Nullpunkt nach rechts verschieben (Pfeiltaste rechts; Umschalt 10, Strg 100)</translation>
    </message>
    <message>
        <source>Move the zero point up (Up arrow; Shift 10, Ctrl 100)</source>
        <translation>Nullpunkt nach oben verschieben (Pfeiltaste oben; Umschalt 10, Strg 100)</translation>
    </message>
    <message>
        <source>Move the zero point down (Down arrow; Shift 10, Ctrl 100)</source>
        <translation>Nullpunkt nach unten verschieben (Pfeiltaste unten; Umschalt 10, Strg 100)</translation>
    </message>
    <message>
        <source>Close the tool (Ctrl+Q); an unsaved change is asked about first</source>
        <translation>Das Werkzeug schließen (Strg+Q); bei einer ungespeicherten Änderung wird zuerst gefragt</translation>
    </message>
    <message>
        <source>Explain the window and list its keys (F1)</source>
        <translation>Das Fenster erklären und seine Tasten auflisten (F1)</translation>
    </message>
    <message>
        <source>Read the map folder again (F5)</source>
        <translation>Den Kartenordner neu lesen (F5)</translation>
    </message>
    <message>
        <source>Write the calibration to the map&apos;s .cfg file (Ctrl+S)</source>
        <translation>Die Kalibrierung in die .cfg-Datei der Karte schreiben (Strg+S)</translation>
    </message>
    <message>
        <source>Show the sample routes between world cities</source>
        <translation>Die Beispielrouten zwischen Weltstädten zeigen</translation>
    </message>
    <message>
        <source>The colour of the crosses, pins and routes</source>
        <translation>Die Farbe der Kreuze, Nadeln und Routen</translation>
    </message>
    <message>
        <source>e.g. 12.5</source>
        <translation>z. B. 12.5</translation>
    </message>
    <message>
        <source>e.g. 41.9</source>
        <translation>z. B. 41.9</translation>
    </message>
    <message>
        <source>Pixel x of point %1</source>
        <translation>Pixel x von Punkt %1</translation>
    </message>
    <message>
        <source>Pixel y of point %1</source>
        <translation>Pixel y von Punkt %1</translation>
    </message>
    <message>
        <source>The pixel column of cross %1</source>
        <translation>Die Pixelspalte von Kreuz %1</translation>
    </message>
    <message>
        <source>The pixel row of cross %1</source>
        <translation>Die Pixelzeile von Kreuz %1</translation>
    </message>
    <message>
        <source>Map view</source>
        <translation>Kartenansicht</translation>
    </message>
    <message>
        <source>Arrow keys move the zero point (Shift 10, Ctrl 100); drag with the mouse to do the same. Alt+arrow keys move the last pin placed (Shift 10). L loupes, G graticule, C coastlines, F fit the calibration to the coastlines, Z a loupe under the mouse. Right-click, Shift+F10 or the Menu key: pins, fits, undo.</source>
        <translation>Die Pfeiltasten verschieben den Nullpunkt (Umschalt 10, Strg 100); Ziehen mit der Maus tut dasselbe. Alt+Pfeiltasten verschieben die zuletzt gesetzte Nadel (Umschalt 10). L Lupen, G Gradnetz, C Küstenlinien, F Kalibrierung an die Küstenlinien anpassen, Z eine Lupe unter der Maus. Rechtsklick, Umschalt+F10 oder die Menütaste: Nadeln, Anpassungen, Rückgängig.</translation>
    </message>
    <message>
        <source>Pin point %1 at its cross</source>
        <translation>Punkt %1 an seinem Kreuz anheften</translation>
    </message>
    <message>
        <source>Open folder…</source>
        <translation>Ordner öffnen…</translation>
    </message>
    <message>
        <source>Show coastlines</source>
        <translation>Küstenlinien zeigen</translation>
    </message>
    <message>
        <source>Fit the calibration to the coastlines</source>
        <translation>Kalibrierung an die Küstenlinien anpassen</translation>
    </message>
    <message>
        <source>This tool calibrates the background maps that lie beside it: for each map, an image (Name.jpg, 635 x 292 pixels) and a calibration file (Name.cfg). Choose the map in the list at the bottom; its context menu shows &quot;Maps not listed…&quot;, the calibration files of the folder that gave no map, and why.

Type a place you know into Lon1 and Lat1, and another into Lon2 and Lat2: decimal degrees (51.50), 51°30&apos;N, 51 30 N, 12,4964, or a pasted pair such as 41.9028, 12.4964 (latitude first), which fills both fields. A city&apos;s name, such as Rome, is completed, and the fields&apos; context menu lists the cities. A cross follows as you type, and PX / PY give its pixel. A field framed in red holds a value out of range or no coordinate at all. The check box shows the routes between world cities; the colour list sets the colour of every mark.

Move the zero point, and every mark with it, until the crosses sit on their places: drag the map with the mouse, or press left, right, up and down (or the arrow keys while the map or a nudge button has the focus): 1 pixel a press, 10 with Shift, 100 with Ctrl. The label in the map&apos;s corner shows the degrees under the mouse, or the zero point and the ratios.

On the map, L shows a loupe for each cross and G the graticule. Right-click where a typed place really is to pin it: the label then shows what is left after the best shift, and the menu moves the zero point to a pin or fits the zero point and both ratios to two pins.

Ctrl+Z undoes a change, Ctrl+Shift+Z or Ctrl+Y redoes it; the map&apos;s context menu also offers &quot;Revert to file&quot;. A caption ending in * means the calibration differs from the file. &quot;Write change to current CFG&quot; saves it in the map&apos;s calibration file.

&quot;Refresh display&quot; reads the folder again. Choosing another map, Refresh and Exit ask before an unsaved change is lost. Exit closes the tool.

Keys. Anywhere: Ctrl+S writes the change, F1 shows this help, F5 refreshes, Ctrl+Q exits (as does the window&apos;s close box), Ctrl+Z undoes, Ctrl+Shift+Z or Ctrl+Y redoes, Ctrl+K opens &quot;Calibration…&quot;, Ctrl+O &quot;Open folder…&quot;, Tab and Shift+Tab go from control to control, and Shift+F10 or the Menu key opens the focused control&apos;s context menu. On the map: the arrow keys move the zero point (Shift 10, Ctrl 100), Alt+arrow keys move the last pin placed (Shift 10), L shows the loupes, G the graticule, C the coastlines, F fits the calibration to the coastlines, Z shows a loupe under the mouse.

The map&apos;s context menu: Undo, Redo, &quot;Revert to file&quot;, Loupes, Graticule, &quot;Show coastlines&quot;, &quot;Pin point 1 here&quot; and 2 (from the keyboard: at cross 1, or the map&apos;s middle), &quot;Pin point 1 at its cross&quot; and 2, &quot;Move the zero point to pin 1&quot; and 2, &quot;Fit the calibration to both pins&quot; and &quot;Fit the calibration to the coastlines&quot;. The map list&apos;s: &quot;Maps not listed…&quot;. A Lon or Lat field&apos;s: the cities.</source>
        <translation>Dieses Werkzeug kalibriert die Hintergrundkarten, die neben ihm liegen: zu jeder Karte ein Bild (Name.jpg, 635 x 292 Pixel) und eine Kalibrierungsdatei (Name.cfg). Wählen Sie die Karte in der Liste unten; ihr Kontextmenü zeigt „Nicht aufgeführte Karten…“: die Kalibrierungsdateien des Ordners, die keine Karte ergaben, und warum.

Geben Sie einen bekannten Ort in Lä1 und Br1 ein, einen weiteren in Lä2 und Br2: Dezimalgrad (51.50), 51°30&apos;N, 51 30 N, 12,4964 oder ein eingefügtes Paar wie 41.9028, 12.4964 (Breite zuerst), das beide Felder füllt. Der Name einer Stadt, etwa Rome, wird ergänzt, und das Kontextmenü der Felder listet die Städte. Während Sie tippen, folgt ein Kreuz, und PX / PY zeigen sein Pixel. Ein rot umrahmtes Feld enthält einen Wert außerhalb des Bereichs oder gar keine Koordinate. Das Kontrollkästchen zeigt die Routen zwischen Weltstädten; die Farbliste legt die Farbe aller Markierungen fest.

Verschieben Sie den Nullpunkt und mit ihm jede Markierung, bis die Kreuze auf ihren Orten sitzen: ziehen Sie die Karte mit der Maus, oder drücken Sie links, rechts, hoch und runter (oder die Pfeiltasten, während die Karte oder eine Schiebetaste den Fokus hat): 1 Pixel je Druck, 10 mit Umschalt, 100 mit Strg. Die Beschriftung in der Ecke der Karte zeigt die Grade unter der Maus, oder den Nullpunkt und die Verhältnisse.

Auf der Karte zeigt L für jedes Kreuz eine Lupe und G das Gradnetz. Klicken Sie mit der rechten Maustaste dorthin, wo ein eingegebener Ort wirklich liegt, um ihn anzuheften: die Beschriftung zeigt dann, was nach der besten Verschiebung bleibt, und das Menü verschiebt den Nullpunkt zu einer Nadel oder passt Nullpunkt und beide Verhältnisse an zwei Nadeln an.

Strg+Z macht eine Änderung rückgängig, Strg+Umschalt+Z oder Strg+Y wiederholt sie; das Kontextmenü der Karte bietet auch „Auf Dateistand zurücksetzen“. Ein Titel, der auf * endet, bedeutet, dass die Kalibrierung von der Datei abweicht. „Änderung in die CFG schreiben“ speichert sie in der Kalibrierungsdatei der Karte.

„Anzeige auffrischen“ liest den Ordner neu. Eine andere Karte zu wählen, Auffrischen und Beenden fragen, bevor eine ungespeicherte Änderung verloren geht. Beenden schließt das Werkzeug.

Tasten. Überall: Strg+S schreibt die Änderung, F1 zeigt diese Hilfe, F5 frischt auf, Strg+Q beendet (wie auch die Schließen-Schaltfläche des Fensters), Strg+Z macht rückgängig, Strg+Umschalt+Z oder Strg+Y wiederholt, Strg+K öffnet „Kalibrierung…“, Strg+O „Ordner öffnen…“, Tab und Umschalt+Tab gehen von Steuerelement zu Steuerelement, und Umschalt+F10 oder die Menütaste öffnet das Kontextmenü des Steuerelements, das den Fokus hat. Auf der Karte: die Pfeiltasten verschieben den Nullpunkt (Umschalt 10, Strg 100), Alt+Pfeiltasten verschieben die zuletzt gesetzte Nadel (Umschalt 10), L zeigt die Lupen, G das Gradnetz, C die Küstenlinien, F passt die Kalibrierung an die Küstenlinien an, Z zeigt eine Lupe unter der Maus.

Das Kontextmenü der Karte: Rückgängig, Wiederholen, „Auf Dateistand zurücksetzen“, Lupen, Gradnetz, „Küstenlinien zeigen“, „Punkt 1 hier anheften“ und 2 (über die Tastatur: am Kreuz 1 oder in der Mitte der Karte), „Punkt 1 an seinem Kreuz anheften“ und 2, „Nullpunkt zur Nadel 1 verschieben“ und 2, „Kalibrierung an beide Nadeln anpassen“ und „Kalibrierung an die Küstenlinien anpassen“. Das der Kartenliste: „Nicht aufgeführte Karten…“. Das eines Lä- oder Br-Felds: die Städte.</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Longitude of point %1: decimal degrees (12.4964 or 12,4964), 12°29&apos;47&quot;E, 12 29 47 E, or a pasted pair such as 41.9028, 12.4964. A city&apos;s name, such as Rome, works too.</source>
        <translation>Länge von Punkt %1: Dezimalgrad (12.4964 oder 12,4964), 12°29&apos;47&quot;E, 12 29 47 E oder ein eingefügtes Paar wie 41.9028, 12.4964. Auch der Name einer Stadt, etwa Rome, geht.</translation>
    </message>
    <message>
        <source>Latitude of point %1: decimal degrees (41.9028 or 41,9028), 41°54&apos;10&quot;N, 41 54 10 N, or a pasted pair such as 41.9028, 12.4964. A city&apos;s name, such as Rome, works too.</source>
        <translation>Breite von Punkt %1: Dezimalgrad (41.9028 oder 41,9028), 41°54&apos;10&quot;N, 41 54 10 N oder ein eingefügtes Paar wie 41.9028, 12.4964. Auch der Name einer Stadt, etwa Rome, geht.</translation>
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
        <translation>Markante Punkte in Länge und Breite eingeben: als Kreuz auf der Karte helfen sie, die cfg abzustimmen  (z. B. 51.50  NICHT 51&apos;30)</translation>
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
    <message>
        <source>Fit the calibration to the coastlines</source>
        <translation>Kalibrierung an die Küstenlinien anpassen</translation>
    </message>
    <message>
        <source>The image has no pixels to fit to.</source>
        <translation>Das Bild hat keine Pixel, an die sich anpassen ließe.</translation>
    </message>
    <message>
        <source>No coastline can be trusted on this image: it shows next to no edges.</source>
        <translation>Auf diesem Bild ist keiner Küstenlinie zu trauen: es zeigt so gut wie keine Kanten.</translation>
    </message>
    <message>
        <source>Too little coastline falls on this map to fit it to.</source>
        <translation>Auf diese Karte fällt zu wenig Küstenlinie, um sie daran anzupassen.</translation>
    </message>
    <message>
        <source>No coastline can be trusted on this image: no calibration lays the coastlines on its edges, and nowhere else.</source>
        <translation>Auf diesem Bild ist keiner Küstenlinie zu trauen: keine Kalibrierung legt die Küstenlinien auf seine Kanten und nur dorthin.</translation>
    </message>
    <message>
        <source>No coastline can be trusted on this image: more than one calibration fits it about as well.</source>
        <translation>Auf diesem Bild ist keiner Küstenlinie zu trauen: mehr als eine Kalibrierung passt etwa gleich gut.</translation>
    </message>
    <message>
        <source>The fit found nothing.</source>
        <translation>Die Anpassung hat nichts gefunden.</translation>
    </message>
    <message>
        <source>Nothing was changed; the calibration stays as it was.</source>
        <translation>Nichts wurde geändert; die Kalibrierung bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>coast fit: %1 px from the edges, %2 % of the coast found one</source>
        <translation>Küstenanpassung: %1 px von den Kanten, %2 % der Küste fand eine</translation>
    </message>
    <message>
        <source>mean distance to the image&apos;s edges %1 px; %2 % of the coastline found an edge</source>
        <translation>mittlerer Abstand zu den Kanten des Bilds %1 px; %2 % der Küstenlinie fand eine Kante</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Maps are read from and written to %1</source>
        <translation>Die Karten werden in %1 gelesen und geschrieben</translation>
    </message>
    <message>
        <source>not an image the tool can read</source>
        <translation>kein Bild, das das Werkzeug lesen kann</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>no calibration file (.cfg) in it</source>
        <translation>keine Kalibrierungsdatei (.cfg) darin</translation>
    </message>
    <message>
        <source>none of its calibration files gave a map (see &quot;Maps not listed…&quot;)</source>
        <translation>keine seiner Kalibrierungsdateien ergab eine Karte (siehe „Nicht aufgeführte Karten…“)</translation>
    </message>
    <message>
        <source>%1.cfg is now a link to %2. Overwrite it?</source>
        <translation>%1.cfg ist jetzt ein Link auf %2. Überschreiben?</translation>
    </message>
    <message>
        <source>Too long: only the first %1 characters, &quot;%2&quot;, would be read. Write it in %1 or fewer.</source>
        <translation>Zu lang: nur die ersten %1 Zeichen, „%2“, würden gelesen. Schreiben Sie es mit höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>%1: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY names one (--fit needs none)</source>
        <translation>%1: das Fenster braucht eine Anzeige, aber weder DISPLAY noch WAYLAND_DISPLAY nennt eine (--fit braucht keine)</translation>
    </message>
    <message>
        <source>Wrote %1.cfg</source>
        <translation>%1.cfg geschrieben</translation>
    </message>
    <message>
        <source>Map %1.</source>
        <translation>Karte %1.</translation>
    </message>
    <message>
        <source>No image shown.</source>
        <translation>Kein Bild angezeigt.</translation>
    </message>
    <message>
        <source>Point %1: cross at pixel %2, %3.</source>
        <translation>Punkt %1: Kreuz bei Pixel %2, %3.</translation>
    </message>
    <message>
        <source>Pin %1 at pixel %2, %3, leftover error %4 px.</source>
        <translation>Nadel %1 bei Pixel %2, %3, Restfehler %4 px.</translation>
    </message>
    <message>
        <source>Label: %1</source>
        <translation>Beschriftung: %1</translation>
    </message>
    <message>
        <source>value out of range: %1</source>
        <translation>Wert außerhalb des Bereichs: %1</translation>
    </message>
    <message>
        <source>can&apos;t be read: %1</source>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>name too long for a map name</source>
        <translation>Name zu lang für einen Kartennamen</translation>
    </message>
    <message>
        <source>beyond the %1 maps the list holds</source>
        <translation>jenseits der %1 Karten, die die Liste aufnimmt</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Load the file&apos;s values</source>
        <translation>Werte der Datei laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1.cfg no longer holds a complete calibration: there is nothing to load.</source>
        <translation>%1.cfg enthält keine vollständige Kalibrierung mehr: es gibt nichts zu laden.</translation>
    </message>
    <message>
        <source>Calibration…</source>
        <translation>Kalibrierung…</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>A whole number from %1 to %2.</source>
        <translation>Eine ganze Zahl von %1 bis %2.</translation>
    </message>
    <message>
        <source>A number from %1 to %2 with at most 4 decimals, not 0.</source>
        <translation>Eine Zahl von %1 bis %2 mit höchstens 4 Nachkommastellen, nicht 0.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>90°N %1, 90°S %2</source>
        <translation>90°N %1, 90°S %2</translation>
    </message>
</context>
</TS>
