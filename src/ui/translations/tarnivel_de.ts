<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>GameFiles</name>
    <message>
        <source>Tarnivel games (*.tarnivel)</source>
        <translation>Tarnivel-Partien (*.tarnivel)</translation>
    </message>
    <message>
        <source>Save Game</source>
        <translation>Partie speichern</translation>
    </message>
    <message>
        <source>Open Game</source>
        <translation>Partie öffnen</translation>
    </message>
    <message>
        <source>Tarnivel</source>
        <translation>Tarnivel</translation>
    </message>
    <message>
        <source>The game could not be saved.</source>
        <translation>Die Partie konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The game could not be opened.</source>
        <translation>Die Partie konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Games cannot be kept on this computer, so this game will not come back if the program ends before it does. The game goes on.</source>
        <translation>Auf diesem Computer können keine Partien aufbewahrt werden; endet das Programm vor der Partie, ist sie verloren. Die Partie geht weiter.</translation>
    </message>
    <message>
        <source>Another copy of Tarnivel keeps its game in %1 and does not answer, so this game will not be kept.</source>
        <translation>Ein anderes Tarnivel bewahrt seine Partie in %1 auf und antwortet nicht; diese Partie wird daher nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>The last game could not be read, so it is left where it is, untouched: %1

This game will not be kept.</source>
        <translation>Die letzte Partie konnte nicht gelesen werden; sie bleibt unverändert, wo sie ist: %1

Diese Partie wird nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>The last game could not be read, and could not be moved aside either, so it is left where it is: %1

This game will not be kept.</source>
        <translation>Die letzte Partie konnte nicht gelesen und auch nicht beiseitegelegt werden; sie bleibt, wo sie ist: %1

Diese Partie wird nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>The last game could not be read. It has been kept as it was, under the name %1.</source>
        <translation>Die letzte Partie konnte nicht gelesen werden. Sie wurde unverändert unter dem Namen %1 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>RecordRefusal</name>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation>%1: Zeile %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>cut short (the line has no end)</source>
        <translation>abgeschnitten (die Zeile hat kein Ende)</translation>
    </message>
    <message>
        <source>the game is larger than %1 bytes</source>
        <translation>die Partie ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>no event is named</source>
        <translation>kein Ereignis genannt</translation>
    </message>
    <message>
        <source>not an event of game %1</source>
        <translation>kein Ereignis der Partie %1</translation>
    </message>
    <message>
        <source>an event outside a game</source>
        <translation>ein Ereignis außerhalb einer Partie</translation>
    </message>
    <message>
        <source>an unknown event “%1”</source>
        <translation>ein unbekanntes Ereignis „%1“</translation>
    </message>
    <message>
        <source>a game starts before the last one ended</source>
        <translation>eine Partie beginnt, bevor die vorige geendet hat</translation>
    </message>
    <message>
        <source>an unknown key “%1”</source>
        <translation>ein unbekannter Schlüssel „%1“</translation>
    </message>
    <message>
        <source>a record version this program does not know (it may come from another version)</source>
        <translation>eine Version der Aufzeichnung, die dieses Programm nicht kennt (sie stammt vielleicht von einer anderen Version)</translation>
    </message>
    <message>
        <source>game %1 expected</source>
        <translation>Partie %1 erwartet</translation>
    </message>
    <message>
        <source>the seats in play or the first seat to move are wrong</source>
        <translation>die mitspielenden Plätze oder der erste Platz am Zug sind falsch</translation>
    </message>
    <message>
        <source>names, computer seats or a seed without a record version</source>
        <translation>Namen, Computerplätze oder ein Startwert ohne Version der Aufzeichnung</translation>
    </message>
    <message>
        <source>the names of the four seats expected</source>
        <translation>die Namen der vier Plätze erwartet</translation>
    </message>
    <message>
        <source>the name of seat %1 is not one a game can have</source>
        <translation>der Name von Platz %1 ist keiner, den eine Partie haben kann</translation>
    </message>
    <message>
        <source>the computer seats are wrong</source>
        <translation>die Computerplätze sind falsch</translation>
    </message>
    <message>
        <source>seat %1 is named otherwise than it plays</source>
        <translation>Platz %1 heißt anders, als er spielt</translation>
    </message>
    <message>
        <source>the seed is not a whole number from 0 up</source>
        <translation>der Startwert ist keine ganze Zahl ab 0</translation>
    </message>
    <message>
        <source>the seats that play at random are wrong</source>
        <translation>die Plätze, die zufällig spielen, sind falsch</translation>
    </message>
    <message>
        <source>the Strong seats are wrong</source>
        <translation>die starken Plätze sind falsch</translation>
    </message>
    <message>
        <source>a seat plays at random that is not a computer seat</source>
        <translation>ein Platz spielt zufällig, der kein Computerplatz ist</translation>
    </message>
    <message>
        <source>a seat plays Strong that is not a computer seat</source>
        <translation>ein Platz spielt stark, der kein Computerplatz ist</translation>
    </message>
    <message>
        <source>a seat plays both Strong and at random</source>
        <translation>ein Platz spielt zugleich stark und zufällig</translation>
    </message>
    <message>
        <source>the game cannot be set up as recorded</source>
        <translation>die Partie lässt sich nicht wie aufgezeichnet aufstellen</translation>
    </message>
    <message>
        <source>the board of 49 cells expected</source>
        <translation>das Brett mit 49 Feldern erwartet</translation>
    </message>
    <message>
        <source>a move after the game is over</source>
        <translation>ein Zug nach dem Ende der Partie</translation>
    </message>
    <message>
        <source>a move needs a seat, cell, tile and rotation</source>
        <translation>ein Zug braucht Platz, Feld, Stein und Drehung</translation>
    </message>
    <message>
        <source>seat %1 moved, but seat %2 was to move</source>
        <translation>Platz %1 hat gezogen, aber Platz %2 war am Zug</translation>
    </message>
    <message>
        <source>a move the rules do not allow</source>
        <translation>ein Zug, den die Regeln nicht erlauben</translation>
    </message>
    <message>
        <source>a move at random has a score</source>
        <translation>ein zufälliger Zug hat eine Bewertung</translation>
    </message>
    <message>
        <source>a person&apos;s move has a score</source>
        <translation>der Zug eines Menschen hat eine Bewertung</translation>
    </message>
    <message>
        <source>the score is not a number</source>
        <translation>die Bewertung ist keine Zahl</translation>
    </message>
    <message>
        <source>score %1 expected</source>
        <translation>Bewertung %1 erwartet</translation>
    </message>
    <message>
        <source>the board is wrong at cell %1, which should be empty</source>
        <translation>das Brett ist falsch bei Feld %1, das leer sein sollte</translation>
    </message>
    <message>
        <source>the board is wrong at cell %1, which should be barred</source>
        <translation>das Brett ist falsch bei Feld %1, das gesperrt sein sollte</translation>
    </message>
    <message>
        <source>the board is wrong at cell %1, which should be out of play</source>
        <translation>das Brett ist falsch bei Feld %1, das außerhalb des Spiels sein sollte</translation>
    </message>
    <message>
        <source>the board is wrong at cell %1, which should hold tile %3 of seat %2 at rotation %4</source>
        <translation>das Brett ist falsch bei Feld %1, auf dem Stein %3 von Platz %2 mit Drehung %4 liegen sollte</translation>
    </message>
    <message>
        <source>an undo where nothing can be taken back</source>
        <translation>ein Rückgängig, wo nichts zurückgenommen werden kann</translation>
    </message>
    <message>
        <source>a change of level after the game is over</source>
        <translation>ein Wechsel der Spielstärke nach dem Ende der Partie</translation>
    </message>
    <message>
        <source>a change of level needs a seat and a known level</source>
        <translation>ein Wechsel der Spielstärke braucht einen Platz und eine bekannte Stärke</translation>
    </message>
    <message>
        <source>a change of level for seat %1, which is no Standard or Strong computer seat</source>
        <translation>ein Wechsel der Spielstärke für Platz %1, der kein normaler oder starker Computerplatz ist</translation>
    </message>
    <message>
        <source>a bad early end</source>
        <translation>ein fehlerhaftes vorzeitiges Ende</translation>
    </message>
    <message>
        <source>the game was already over</source>
        <translation>die Partie war schon zu Ende</translation>
    </message>
    <message>
        <source>the game ends before the rules end it</source>
        <translation>die Partie endet, bevor die Regeln sie beenden</translation>
    </message>
    <message>
        <source>there is no game in it</source>
        <translation>sie enthält keine Partie</translation>
    </message>
    <message>
        <source>it holds more than one game</source>
        <translation>sie enthält mehr als eine Partie</translation>
    </message>
    <message>
        <source>the line is no JSON object</source>
        <translation>die Zeile ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>the key “%1” appears twice</source>
        <translation>der Schlüssel „%1“ kommt zweimal vor</translation>
    </message>
    <message>
        <source>“:” expected after a key</source>
        <translation>„:“ nach einem Schlüssel erwartet</translation>
    </message>
    <message>
        <source>“,” or “}” expected</source>
        <translation>„,“ oder „}“ erwartet</translation>
    </message>
    <message>
        <source>text after the object</source>
        <translation>Text nach dem Objekt</translation>
    </message>
    <message>
        <source>a value expected</source>
        <translation>ein Wert erwartet</translation>
    </message>
    <message>
        <source>an array inside an array</source>
        <translation>eine Liste in einer Liste</translation>
    </message>
    <message>
        <source>“,” or “]” expected</source>
        <translation>„,“ oder „]“ erwartet</translation>
    </message>
    <message>
        <source>a value records never hold</source>
        <translation>ein Wert, den Aufzeichnungen nie enthalten</translation>
    </message>
    <message>
        <source>a number with a leading zero</source>
        <translation>eine Zahl mit führender Null</translation>
    </message>
    <message>
        <source>a number written wrongly</source>
        <translation>eine falsch geschriebene Zahl</translation>
    </message>
    <message>
        <source>a number out of range</source>
        <translation>eine Zahl außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>a whole number out of range</source>
        <translation>eine ganze Zahl außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>a string expected</source>
        <translation>eine Zeichenkette erwartet</translation>
    </message>
    <message>
        <source>a string without its closing quote</source>
        <translation>eine Zeichenkette ohne schließendes Anführungszeichen</translation>
    </message>
    <message>
        <source>a control character in a string</source>
        <translation>ein Steuerzeichen in einer Zeichenkette</translation>
    </message>
    <message>
        <source>a bad escape in a string</source>
        <translation>eine fehlerhafte Escape-Folge in einer Zeichenkette</translation>
    </message>
    <message>
        <source>a string too long</source>
        <translation>eine zu lange Zeichenkette</translation>
    </message>
    <message>
        <source>a line too long</source>
        <translation>eine zu lange Zeile</translation>
    </message>
    <message>
        <source>not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>sie ist größer als %1 Bytes</translation>
    </message>
</context>
<context>
    <name>SpokenNames</name>
    <message>
        <source>%1, %2</source>
        <comment>a list of tile sides</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last two tile sides of a list</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>top</source>
        <comment>tile side</comment>
        <translation>oben</translation>
    </message>
    <message>
        <source>right</source>
        <comment>tile side</comment>
        <translation>rechts</translation>
    </message>
    <message>
        <source>bottom</source>
        <comment>tile side</comment>
        <translation>unten</translation>
    </message>
    <message>
        <source>left</source>
        <comment>tile side</comment>
        <translation>links</translation>
    </message>
    <message>
        <source>%1 tile, %2</source>
        <comment>a tile on the board: colour, sides</comment>
        <translation>Stein von %1, %2</translation>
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
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Sword %1</source>
        <translation>Schwert %1</translation>
    </message>
    <message>
        <source>Swords %1</source>
        <translation>Schwerter %1</translation>
    </message>
    <message>
        <source>Shield %1</source>
        <translation>Schild %1</translation>
    </message>
    <message>
        <source>Shields %1</source>
        <translation>Schilde %1</translation>
    </message>
    <message>
        <source>all sides open</source>
        <translation>alle Seiten offen</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the Swords and the Shields of a tile</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>Row %1, column %2</source>
        <translation>Reihe %1, Spalte %2</translation>
    </message>
    <message>
        <source>barred</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <source>out of play</source>
        <translation>außerhalb des Spiels</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a board cell: place, content</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, cursor</source>
        <comment>the board cell under the keyboard cursor</comment>
        <translation>%1, Cursor</translation>
    </message>
    <message>
        <source>%1 tile %2</source>
        <comment>a rack tile: colour, number</comment>
        <translation>Stein %2 von %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a rack tile: tile, sides</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: played</source>
        <comment>a rack slot whose tile has left the rack</comment>
        <translation>%1: gelegt</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <comment>the rack tile under the keyboard selection</comment>
        <translation>%1, ausgewählt</translation>
    </message>
    <message>
        <source>%1 tile %2 here: %3</source>
        <comment>the tile that the keyboard cursor shows on a free cell</comment>
        <translation>Stein %2 von %1 hier: %3</translation>
    </message>
    <message>
        <source>Hint: %1 on %2: %3.</source>
        <comment>a suggested move: rack tile, cell, sides as turned</comment>
        <translation>Tipp: %1 in %2: %3.</translation>
    </message>
    <message>
        <source>%1 is played by the computer</source>
        <translation>%1 wird vom Computer gespielt</translation>
    </message>
    <message>
        <source>%1 player: %2</source>
        <comment>End of Game table</comment>
        <translation>Spieler %1: %2</translation>
    </message>
    <message>
        <source>%1 tiles: %2</source>
        <comment>End of Game table</comment>
        <translation>Steine von %1: %2</translation>
    </message>
    <message>
        <source>%1 score: %2</source>
        <comment>End of Game table</comment>
        <translation>Punkte von %1: %2</translation>
    </message>
    <message>
        <source>Column %1</source>
        <comment>a column header of the board</comment>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Row %1</source>
        <comment>a row header of the board</comment>
        <translation>Reihe %1</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Brett</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <comment>a board cell inside a sentence</comment>
        <translation>Reihe %1, Spalte %2</translation>
    </message>
    <message>
        <source>%1 placed %2 on %3: %4.</source>
        <comment>who, which tile, where, its sides</comment>
        <translation>%1 legte %2 auf %3: %4.</translation>
    </message>
    <message>
        <source>It took %1 on %2.</source>
        <comment>a neighbour the placed tile removed</comment>
        <translation>Er schlug %1 auf %2.</translation>
    </message>
    <message>
        <source>It was lost.</source>
        <comment>the placed tile was removed</comment>
        <translation>Er wurde geschlagen.</translation>
    </message>
    <message>
        <source>Barred: %1.</source>
        <comment>the cells barred for the next move</comment>
        <translation>Gesperrt: %1.</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between barred cells</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>%1 to move</source>
        <comment>the turn indicator&apos;s description: the colour to move</comment>
        <translation>%1 ist am Zug</translation>
    </message>
    <message>
        <source>Cannot place here</source>
        <comment>a refused Enter on a barred or taken cell</comment>
        <translation>Hier kann kein Stein liegen</translation>
    </message>
    <message>
        <source>The game is over.</source>
        <translation>Das Spiel ist zu Ende.</translation>
    </message>
    <message>
        <source>Undone: %1&apos;s %2 taken back from %3.</source>
        <comment>who, which tile, from where</comment>
        <translation>Zurückgenommen: %2 von %1 auf %3.</translation>
    </message>
    <message>
        <source>%1 is back on %2.</source>
        <comment>a tile the undone placement had taken</comment>
        <translation>%1 liegt wieder auf %2.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a seat of an opened game: name, colour</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the seats of an opened game</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>The unfinished game is back: %1.</source>
        <comment>the seats of the restored game</comment>
        <translation>Das unbeendete Spiel ist zurück: %1.</translation>
    </message>
    <message>
        <source>Opened %1: %2.</source>
        <comment>the file&apos;s name, the seats of its game</comment>
        <translation>%1 geöffnet: %2.</translation>
    </message>
    <message>
        <source>computer</source>
        <comment>the name of a seat the program plays</comment>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>tarnivel::AboutBox</name>
    <message>
        <source>About Tarnivel</source>
        <translation>Über Tarnivel</translation>
    </message>
    <message>
        <source>Tarnivel 1.0  (32-bit version)</source>
        <translation>Tarnivel 1.0  (32-Bit-Version)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Tarnivel 1.0  (64-bit version)</source>
        <translation>Tarnivel 1.0  (64-Bit-Version)</translation>
    </message>
</context>
<context>
    <name>tarnivel::EndGameDialog</name>
    <message>
        <source>End of Game</source>
        <translation>Spielende</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Steine</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tarnivel::HelpViewer</name>
    <message>
        <source>Tarnivel Help</source>
        <translation>Tarnivel-Hilfe</translation>
    </message>
    <message>
        <source>No help file was found at %1</source>
        <translation>Unter %1 wurde keine Hilfedatei gefunden</translation>
    </message>
    <message>
        <source>The help file at %1 cannot be read</source>
        <translation>Die Hilfedatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The help file at %1 is empty</source>
        <translation>Die Hilfedatei %1 ist leer</translation>
    </message>
    <message>
        <source>The help file at %1 is not a help document</source>
        <translation>Die Datei %1 ist kein Hilfedokument</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The help path %1 is a folder, not a help file</source>
        <translation>Der Hilfepfad %1 ist ein Ordner, keine Hilfedatei</translation>
    </message>
    <message>
        <source>The help file at %1 is too large to be a help document</source>
        <translation>Die Hilfedatei %1 ist zu groß für ein Hilfedokument</translation>
    </message>
</context>
<context>
    <name>tarnivel::MainWindow</name>
    <message>
        <source>Are you sure you want to end the current game?</source>
        <translation>Möchten Sie das laufende Spiel wirklich beenden?</translation>
    </message>
    <message>
        <source>End Current Game</source>
        <translation>Laufendes Spiel beenden</translation>
    </message>
    <message>
        <source>Tarnivel</source>
        <translation>Tarnivel</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;End Game</source>
        <translation>Spiel b&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Show Scores</source>
        <translation>&amp;Punktestand zeigen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Hint</source>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Tarnivel</translation>
    </message>
    <message>
        <source>[Player&apos;s Turn]</source>
        <translation>[Spieler am Zug]</translation>
    </message>
    <message>
        <source>&amp;Computer Strength</source>
        <translation>Computer&amp;stärke</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>S&amp;trong</source>
        <translation>S&amp;tark</translation>
    </message>
    <message>
        <source>&amp;Expert</source>
        <translation>&amp;Experte</translation>
    </message>
    <message>
        <source>%1&apos;s turn</source>
        <translation>Am Zug: %1</translation>
    </message>
    <message>
        <source>Sa&amp;ve Game…</source>
        <translation>Partie spei&amp;chern…</translation>
    </message>
    <message>
        <source>&amp;Open Game…</source>
        <translation>Partie ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Review Game…</source>
        <translation>Partie &amp;durchgehen…</translation>
    </message>
</context>
<context>
    <name>tarnivel::NewGameDialog</name>
    <message>
        <source>&amp;Blue</source>
        <translation>&amp;Blau</translation>
    </message>
    <message>
        <source>&amp;Green</source>
        <translation>&amp;Grün</translation>
    </message>
    <message>
        <source>&amp;Red</source>
        <translation>&amp;Rot</translation>
    </message>
    <message>
        <source>Blac&amp;k</source>
        <translation>Schwar&amp;z</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Spielen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Two players have the same name. Give each player a name of their own.</source>
        <translation>Zwei Spieler haben denselben Namen. Geben Sie jedem Spieler einen eigenen Namen.</translation>
    </message>
</context>
<context>
    <name>tarnivel::ReviewWindow</name>
    <message>
        <source>row %1, column %2</source>
        <translation>Reihe %1, Spalte %2</translation>
    </message>
    <message>
        <source>Review Game</source>
        <translation>Partie durchgehen</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>Moves</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>&amp;Anfang</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>For&amp;ward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Analyse</source>
        <translation>Ana&amp;lysieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Game %1</source>
        <translation>Partie %1</translation>
    </message>
    <message>
        <source>Tarnivel games (*.tarnivel *.jsonl);;All files (*)</source>
        <translation>Tarnivel-Partien (*.tarnivel *.jsonl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The record could not be read: %1</source>
        <translation>Die Aufzeichnung konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The computer would have played the same. Expected final margin: %1.</source>
        <translation>Der Computer hätte ebenso gespielt. Erwarteter Endabstand: %1.</translation>
    </message>
    <message>
        <source>The computer would have played tile %1 turned %2 times at %3, expected final margin %4; the move played: %5.</source>
        <translation>Der Computer hätte Stein %1, %2-mal gedreht, auf %3 gelegt, erwarteter Endabstand %4; der gespielte Zug: %5.</translation>
    </message>
    <message>
        <source>Start of the game</source>
        <translation>Beginn der Partie</translation>
    </message>
    <message>
        <source>%1. Undo: %2 to move again</source>
        <translation>%1. Zurückgenommen: %2 ist wieder am Zug</translation>
    </message>
    <message>
        <source>%1. %2: tile %3 at %4</source>
        <translation>%1. %2: Stein %3 auf %4</translation>
    </message>
    <message>
        <source>, removed 1 tile</source>
        <translation>, 1 Stein entfernt</translation>
    </message>
    <message>
        <source>, removed %1 tiles</source>
        <translation>, %1 Steine entfernt</translation>
    </message>
    <message>
        <source> (lost %1)</source>
        <translation> (verlor %1)</translation>
    </message>
    <message>
        <source>Position %1 of %2: %3.</source>
        <translation>Stellung %1 von %2: %3.</translation>
    </message>
    <message>
        <source>The analysis could not be kept: %1</source>
        <translation>Die Analyse konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Analysis finished.</source>
        <translation>Analyse beendet.</translation>
    </message>
    <message>
        <source>Analysis cancelled.</source>
        <translation>Analyse abgebrochen.</translation>
    </message>
</context>
</TS>
