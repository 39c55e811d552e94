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
</context>
</TS>
