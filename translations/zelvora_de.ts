<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutFrame</name>
    <message>
        <source>on the web !</source>
        <translation>im Internet!</translation>
    </message>
    <message>
        <source>Version %1 · Data: %2</source>
        <translation>Version %1 · Daten: %2</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>Body measurements; reminders in the tray</source>
        <translation>Körpermaße; Erinnerungen im Infobereich</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>The daily backup could not be written: %1</source>
        <translation>Die tägliche Sicherung konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The backup before %1 could not be written, so nothing was changed: %2</source>
        <translation>Die Sicherung vor %1 konnte nicht geschrieben werden, daher wurde nichts geändert: %2</translation>
    </message>
</context>
<context>
    <name>BodyMetrics</name>
    <message>
        <source>Please pick user from list.</source>
        <translation>Bitte wählen Sie einen Benutzer aus der Liste.</translation>
    </message>
    <message>
        <source>Unknown User: &quot;%1&quot;<byte value="xd"/>
To register user press &quot;Profiles-Users&quot; button.</source>
        <translation>Unbekannter Benutzer: „%1“<byte value="xd"/>
Um ihn anzulegen, öffnen Sie „Profile – Benutzer“.</translation>
    </message>
    <message>
        <source>Please enter your Height.</source>
        <translation>Bitte geben Sie Ihre Größe ein.</translation>
    </message>
    <message>
        <source>Please ReEnter your Height.</source>
        <translation>Bitte geben Sie Ihre Größe erneut ein.</translation>
    </message>
    <message>
        <source>Your Height is out of range.</source>
        <translation>Ihre Größe liegt außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>Please enter your Weight.</source>
        <translation>Bitte geben Sie Ihr Gewicht ein.</translation>
    </message>
    <message>
        <source>Please ReEnter your Weight.</source>
        <translation>Bitte geben Sie Ihr Gewicht erneut ein.</translation>
    </message>
    <message>
        <source>Your Weight is out of range.</source>
        <translation>Ihr Gewicht liegt außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>Please enter your daily Calories.</source>
        <translation>Bitte geben Sie Ihre täglichen Kalorien ein.</translation>
    </message>
    <message>
        <source>Please ReEnter your daily Calories.</source>
        <translation>Bitte geben Sie Ihre täglichen Kalorien erneut ein.</translation>
    </message>
    <message>
        <source>Your Calories is out of range.</source>
        <translation>Ihre Kalorien liegen außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <source>Your Age out of range.<byte value="xd"/>
Check system Date or your Birth Date at &quot;Profile&quot; tab.</source>
        <translation>Ihr Alter liegt außerhalb des gültigen Bereichs.<byte value="xd"/>
Prüfen Sie das Systemdatum oder Ihr Geburtsdatum unter „Profile“.</translation>
    </message>
</context>
<context>
    <name>CaloriesFrame</name>
    <message>
        <source> Calories Calculator </source>
        <translation> Kalorienrechner </translation>
    </message>
    <message>
        <source> Food Library </source>
        <translation> Bibliothek </translation>
    </message>
    <message>
        <source>Titles</source>
        <translation>Lebensmittel</translation>
    </message>
    <message>
        <source>Food library</source>
        <translation>Lebensmittelbibliothek</translation>
    </message>
    <message>
        <source>Add Food Title</source>
        <translation>Lebensmittel hinzufügen</translation>
    </message>
    <message>
        <source>Delete title</source>
        <translation>Lebensmittel löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Edit Title</source>
        <translation>Lebensmittel ändern</translation>
    </message>
    <message>
        <source>Daily Menu</source>
        <translation>Tagesmenü</translation>
    </message>
    <message>
        <source>Daily menu</source>
        <translation>Tagesmenü</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Go to Input</source>
        <translation>Zur Eingabe</translation>
    </message>
    <message>
        <source>Clear menu</source>
        <translation>Menü leeren</translation>
    </message>
</context>
<context>
    <name>ChartModel</name>
    <message>
        <source>Weight Diagram</source>
        <translation>Gewichtsdiagramm</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Real Weight</source>
        <translation>Istgewicht</translation>
    </message>
    <message>
        <source>Fat</source>
        <translation>Körperfett</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Körperdichte</translation>
    </message>
</context>
<context>
    <name>DailyInputFrame</name>
    <message>
        <source> Input </source>
        <translation> Eingabe </translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Kalorien</translation>
    </message>
    <message>
        <source>Calories calc</source>
        <translation>Kalorienrechner</translation>
    </message>
    <message>
        <source>cal</source>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Reset form</source>
        <translation>Eingaben leeren</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add data to base</source>
        <translation>Daten speichern</translation>
    </message>
    <message>
        <source>Height (cm)</source>
        <translation>Größe (cm)</translation>
    </message>
    <message>
        <source>Weight (kg)</source>
        <translation>Gewicht (kg)</translation>
    </message>
    <message>
        <source>Calories calculator</source>
        <translation>Kalorienrechner</translation>
    </message>
    <message>
        <source>Stored for %1, %2</source>
        <translation>Gespeichert für %1, %2</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
</context>
<context>
    <name>DailyMenu</name>
    <message>
        <source>Summary: %1 Cal</source>
        <translation>Summe: %1 kcal</translation>
    </message>
    <message>
        <source>+%1 Calories</source>
        <translation>+%1 Kalorien</translation>
    </message>
</context>
<context>
    <name>DataFolderNotice</name>
    <message>
        <source>Zelvora can&apos;t keep its data in %1: %2.
Changes can&apos;t be saved until it can.</source>
        <translation>Zelvora kann seine Daten nicht in %1 ablegen: %2.
Änderungen können erst gespeichert werden, wenn das wieder geht.</translation>
    </message>
</context>
<context>
    <name>DateBox</name>
    <message>
        <source>The day of the entry</source>
        <translation>Der Tag des Eintrags</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>The Date can&apos;t be after today.</source>
        <translation>Das Datum darf nicht in der Zukunft liegen.</translation>
    </message>
    <message>
        <source>Please ReEnter the Date.</source>
        <translation>Bitte geben Sie das Datum erneut ein.</translation>
    </message>
</context>
<context>
    <name>DayRecordsModel</name>
    <message>
        <source>Record Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>IWeight</source>
        <translation>Idealgew.</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Kalorien</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>EditRecordDialog</name>
    <message>
        <source>Edit Record of %1</source>
        <translation>Datensatz von %1 ändern</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Kalorien</translation>
    </message>
    <message>
        <source>cal</source>
        <translation>kcal</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Store the corrected record</source>
        <translation>Korrigierten Datensatz speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Leave the record as it is</source>
        <translation>Datensatz unverändert lassen</translation>
    </message>
    <message>
        <source>Height (cm)</source>
        <translation>Größe (cm)</translation>
    </message>
    <message>
        <source>Weight (kg)</source>
        <translation>Gewicht (kg)</translation>
    </message>
    <message>
        <source>The record is no longer stored: another program changed it.</source>
        <translation>Der Datensatz ist nicht mehr gespeichert: Ein anderes Programm hat ihn geändert.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>Try &apos;zelvora --help&apos;.</source>
        <translation>„zelvora --help“ gibt weitere Auskunft.</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Writes the day records to &lt;file&gt;, or to standard output for &quot;-&quot;: UTF-8, comma-separated, a header row, lines ending in CRLF; figures that are not finite are empty fields.</source>
        <translation>Schreibt die Tagesdatensätze in &lt;Datei&gt;, bei „-“ auf die Standardausgabe: UTF-8, durch Kommas getrennt, mit Kopfzeile, Zeilenenden CRLF; nicht endliche Werte werden leere Felder.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Exports only the records of &lt;name&gt;, &quot;First Last&quot; as the records view lists them (letters a-z in any case). With --import-csv: the profile that gets the rows of a person Zelvora has no profile for.</source>
        <translation>Exportiert nur die Datensätze von &lt;Name&gt;, „Vorname Nachname“, wie die Datensatzansicht sie zeigt (Buchstaben a-z in beliebiger Groß- und Kleinschreibung). Mit --import-csv: das Profil, das die Zeilen einer Person bekommt, für die Zelvora kein Profil hat.</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Adds the day records of &lt;file&gt; (&quot;-&quot;: standard input): Zelvora&apos;s own CSV, or another tracker&apos;s with a date and a weight column (kg). Rows already stored (same person, day and weight) are skipped; rows not understood are listed. Exits 0 when every row went in or was a duplicate, 3 when some were refused, 1 when nothing was written.</source>
        <translation>Fügt die Tagesdatensätze aus &lt;Datei&gt; hinzu („-“: Standardeingabe): Zelvoras eigenes CSV oder das eines anderen Programms mit einer Datums- und einer Gewichtsspalte (kg). Schon gespeicherte Zeilen (gleiche Person, gleicher Tag, gleiches Gewicht) werden übersprungen; nicht verstandene Zeilen werden aufgeführt. Endet mit 0, wenn jede Zeile übernommen wurde oder doppelt war, mit 3, wenn einige abgelehnt wurden, mit 1, wenn nichts geschrieben wurde.</translation>
    </message>
    <message>
        <source>With --import-csv: says what the import would do and writes nothing.</source>
        <translation>Mit --import-csv: sagt, was der Import tun würde, und schreibt nichts.</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <source>--export-csv needs a file name</source>
        <translation>--export-csv braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>the file name %1 is not valid UTF-8; give a name in UTF-8</source>
        <translation>der Dateiname %1 ist kein gültiges UTF-8; geben Sie einen Namen in UTF-8 an</translation>
    </message>
    <message>
        <source>no day records in %1 (it has no dbunit.dat)</source>
        <translation>keine Tagesdatensätze in %1 (dort gibt es keine dbunit.dat)</translation>
    </message>
    <message>
        <source>no user named %1 in %2</source>
        <translation>kein Benutzer namens %1 in %2</translation>
    </message>
    <message>
        <source>Exporting to %1</source>
        <translation>Export nach %1</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Exported %1 record to %2</source>
        <translation>%1 Datensatz nach %2 exportiert</translation>
    </message>
    <message>
        <source>Exported %1 records to %2</source>
        <translation>%1 Datensätze nach %2 exportiert</translation>
    </message>
    <message>
        <source>Zelvora keeps body measurements for several people. Without options it opens its window;
with --export-csv it writes the day records to a CSV file, with --import-csv it brings
records in from one, with --backup it copies the data files, and exits without a window.
The data files are read from the program folder (%1).</source>
        <translation>Zelvora hält Körpermaße für mehrere Personen fest. Ohne Optionen öffnet es sein Fenster;
mit --export-csv schreibt es die Tagesdatensätze in eine CSV-Datei, mit --import-csv holt es
Datensätze aus einer solchen, mit --backup kopiert es die Datendateien; dann endet es ohne Fenster.
Die Datendateien werden aus dem Programmordner gelesen (%1).</translation>
    </message>
    <message>
        <source>Copies the data files (users.dat, dbunit.dat, zelvora.ini, FoodLib/food.lib) into &lt;folder&gt;, made if missing, each replaced whole, as they are at one moment even beside a running Zelvora; for cron or a backup tool.</source>
        <translation>Kopiert die Datendateien (users.dat, dbunit.dat, zelvora.ini, FoodLib/food.lib) in &lt;Ordner&gt;, der bei Bedarf angelegt wird; jede wird als Ganzes ersetzt, alle im Stand desselben Augenblicks, auch neben einem laufenden Zelvora; für cron oder ein Sicherungsprogramm.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Opens Zelvora hidden in the notification area, as the autostart entry does (the goal dialog&apos;s &quot;Start in the tray at login&quot;); given alone.</source>
        <translation>Öffnet Zelvora verborgen im Infobereich, wie es der Autostart-Eintrag tut (&quot;Autostart im Infobereich&quot; im Zieldialog); nur allein anzugeben.</translation>
    </message>
    <message>
        <source>
Exit status: 0 done (also when a running Zelvora was brought to the front), 1 the export
or import failed (the reason is on standard error), 2 wrong options, 3 an import wrote
some rows and refused others.

Files, in the data folder: users.dat (the profiles), dbunit.dat (the day records),
FoodLib/food.lib (the food library), zelvora.ini (the current user and the values
typed before), goals.ini (goals and reminders). Installed, the data folder is $XDG_DATA_HOME/zelvora, by default
~/.local/share/zelvora.

Examples:
  zelvora --export-csv all.csv
  zelvora --export-csv - --user &quot;Ann Lee&quot; | less
  zelvora --import-csv openscale.csv --user &quot;Ann Lee&quot; --dry-run

See zelvora(1).
</source>
        <translation>
Exit-Status: 0 erledigt (auch wenn ein laufendes Zelvora in den Vordergrund geholt wurde),
1 Export oder Import fehlgeschlagen (der Grund steht auf der Standardfehlerausgabe),
2 falsche Optionen, 3 ein Import hat einige Zeilen geschrieben und andere abgelehnt.

Dateien im Datenordner: users.dat (die Profile), dbunit.dat (die Tagesdatensätze),
FoodLib/food.lib (die Lebensmittelbibliothek), zelvora.ini (der aktuelle Benutzer und die
zuvor eingegebenen Werte), goals.ini (Ziele und Erinnerungen). Bei einer Installation ist der
Datenordner $XDG_DATA_HOME/zelvora, standardmäßig ~/.local/share/zelvora.

Beispiele:
  zelvora --export-csv all.csv
  zelvora --export-csv - --user &quot;Ann Lee&quot; | less
  zelvora --import-csv openscale.csv --user &quot;Ann Lee&quot; --dry-run

Siehe zelvora(1).
</translation>
    </message>
    <message>
        <source>nothing to do: give --export-csv FILE, --import-csv FILE or --backup FOLDER</source>
        <translation>nichts zu tun: geben Sie --export-csv DATEI, --import-csv DATEI oder --backup ORDNER an</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Ein-/Ausgabefehler %1</translation>
    </message>
</context>
<context>
    <name>FileSave</name>
    <message>
        <source>Unable to read %1: it is not a plain file</source>
        <translation>%1 kann nicht gelesen werden: es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Unable to write to %1: it is not a plain file</source>
        <translation>In %1 kann nicht geschrieben werden: es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
</context>
<context>
    <name>FoodTitleDialog</name>
    <message>
        <source>Add/Edit Food Title</source>
        <translation>Lebensmittel hinzufügen/ändern</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Calories</source>
        <translation>Kalorien</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stores the food title</source>
        <translation>Speichert das Lebensmittel</translation>
    </message>
    <message>
        <source>Enter a food title.</source>
        <translation>Geben Sie eine Bezeichnung ein.</translation>
    </message>
    <message>
        <source>Bad number of calories.</source>
        <translation>Ungültige Kalorienzahl.</translation>
    </message>
</context>
<context>
    <name>GoalDialog</name>
    <message>
        <source>Goal of %1</source>
        <translation>Ziel von %1</translation>
    </message>
    <message>
        <source>Goal weight (kg)</source>
        <translation>Zielgewicht (kg)</translation>
    </message>
    <message>
        <source>By (yyyy-mm-dd, optional)</source>
        <translation>Bis (JJJJ-MM-TT, optional)</translation>
    </message>
    <message>
        <source>Remind after days without entry</source>
        <translation>Erinnern nach Tagen ohne Eintrag</translation>
    </message>
    <message>
        <source>Start in the tray at login</source>
        <translation>Autostart im Infobereich</translation>
    </message>
    <message>
        <source>So that reminders come while the window is closed to the tray</source>
        <translation>Damit Erinnerungen kommen, während das Fenster im Infobereich liegt</translation>
    </message>
    <message>
        <source>Goal date</source>
        <translation>Zieldatum</translation>
    </message>
    <message>
        <source>%1 (ideal)</source>
        <translation>%1 (ideal)</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stores the goal</source>
        <translation>Speichert das Ziel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Closes the dialog without a change</source>
        <translation>Schließt den Dialog ohne Änderung</translation>
    </message>
    <message>
        <source>Enter a goal weight from 10 to 300 kg, or none for the ideal weight.</source>
        <translation>Geben Sie ein Zielgewicht von 10 bis 300 kg ein oder nichts für das Idealgewicht.</translation>
    </message>
    <message>
        <source>Enter the goal date as yyyy-mm-dd, or none.</source>
        <translation>Geben Sie das Zieldatum als JJJJ-MM-TT ein oder nichts.</translation>
    </message>
    <message>
        <source>Enter the days without an entry from 1 to %1, or none for no reminder.</source>
        <translation>Geben Sie für die Tage ohne Eintrag 1 bis %1 ein oder nichts für keine Erinnerung.</translation>
    </message>
</context>
<context>
    <name>HelpAbout</name>
    <message>
        <source>Can&apos;t open help file.</source>
        <translation>Die Hilfedatei kann nicht geöffnet werden.</translation>
    </message>
</context>
<context>
    <name>HouseholdFrame</name>
    <message>
        <source>Household</source>
        <translation>Haushalt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>How the trend moved over the last 30 days, kg</source>
        <translation>Wie sich der Trend in den letzten 30 Tagen bewegt hat, kg</translation>
    </message>
    <message>
        <source>The trend&apos;s rate over the last two weeks, kg per week</source>
        <translation>Das Tempo des Trends in den letzten zwei Wochen, kg pro Woche</translation>
    </message>
    <message>
        <source>Kg from the trend to the goal</source>
        <translation>kg vom Trend bis zum Ziel</translation>
    </message>
    <message>
        <source>Days since the last entry</source>
        <translation>Tage seit dem letzten Eintrag</translation>
    </message>
    <message>
        <source>%1 (ideal)</source>
        <translation>%1 (ideal)</translation>
    </message>
    <message>
        <source>No goal set: the ideal weight stands for it</source>
        <translation>Kein Ziel festgelegt: Es gilt das Idealgewicht</translation>
    </message>
    <message>
        <source>reached</source>
        <translation>erreicht</translation>
    </message>
</context>
<context>
    <name>ImportPreviewDialog</name>
    <message>
        <source>Import Records</source>
        <translation>Datensätze importieren</translation>
    </message>
    <message>
        <source> Import Records </source>
        <translation> Datensätze importieren </translation>
    </message>
    <message>
        <source>Rows without a user</source>
        <translation>Zeilen ohne Benutzer</translation>
    </message>
    <message>
        <source>%1 (%2 row)</source>
        <translation>%1 (%2 Zeile)</translation>
    </message>
    <message>
        <source>%1 (%2 rows)</source>
        <translation>%1 (%2 Zeilen)</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Profile for %1</source>
        <translation>Profil für %1</translation>
    </message>
    <message>
        <source>Every person in the file has a profile.</source>
        <translation>Jede Person in der Datei hat ein Profil.</translation>
    </message>
    <message>
        <source>People without a profile: their rows go to</source>
        <translation>Personen ohne Profil: ihre Zeilen gehen an</translation>
    </message>
    <message>
        <source>Rows not understood</source>
        <translation>Nicht verstandene Zeilen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Stores the new records</source>
        <translation>Speichert die neuen Datensätze</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Closes the preview without storing anything</source>
        <translation>Schließt die Vorschau, ohne etwas zu speichern</translation>
    </message>
    <message>
        <source>%1 row read from %2</source>
        <translation>%1 Zeile aus %2 gelesen</translation>
    </message>
    <message>
        <source>%1 rows read from %2</source>
        <translation>%1 Zeilen aus %2 gelesen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>New records: %1</source>
        <translation>Neue Datensätze: %1</translation>
    </message>
    <message>
        <source>New records: %1 for %2</source>
        <translation>Neue Datensätze: %1 für %2</translation>
    </message>
    <message>
        <source>New records: %1 (%2)</source>
        <translation>Neue Datensätze: %1 (%2)</translation>
    </message>
    <message>
        <source>Duplicates skipped: %1</source>
        <translation>Doppelte übersprungen: %1</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Not understood: %1</source>
        <translation>Nicht verstanden: %1</translation>
    </message>
    <message>
        <source>Skipped, no profile chosen: %1</source>
        <translation>Übersprungen, kein Profil gewählt: %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Unable to read %1: it is larger than %2 MiB</source>
        <translation>%1 kann nicht gelesen werden: die Datei ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>In %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>About Zelvora</source>
        <translation>Über Zelvora</translation>
    </message>
    <message>
        <source>Show help</source>
        <translation>Hilfe anzeigen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>To tray</source>
        <translation>In den Infobereich</translation>
    </message>
    <message>
        <source>Ends Zelvora</source>
        <translation>Beendet Zelvora</translation>
    </message>
    <message>
        <source>Minimizes the window</source>
        <translation>Minimiert das Fenster</translation>
    </message>
    <message>
        <source>Hides the window to an icon in the notification area</source>
        <translation>Verbirgt das Fenster als Symbol im Infobereich</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Opens the help</source>
        <translation>Öffnet die Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Shows the About page</source>
        <translation>Zeigt die Seite „Über Zelvora“</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>User profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Input form</source>
        <translation>Erfassung</translation>
    </message>
    <message>
        <source>data Input </source>
        <translation>Dateneingabe</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>View Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Calories Calculator</source>
        <translation>Kalorienrechner</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Household</source>
        <translation>Haushalt</translation>
    </message>
</context>
<context>
    <name>MessageBoxBackend</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>MonthNames</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Jule</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Desember</source>
        <translation>Dezember</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>Opens the %1 page of the navigation bar</source>
        <translation>Öffnet die Seite „%1“ der Navigationsleiste</translation>
    </message>
</context>
<context>
    <name>NavigationList</name>
    <message>
        <source>Opens %1</source>
        <translation>Öffnet %1</translation>
    </message>
</context>
<context>
    <name>ProfileRules</name>
    <message>
        <source>User %1<byte value="xd"/>
 already exists.</source>
        <translation>Benutzer %1<byte value="xd"/>
 gibt es schon.</translation>
    </message>
    <message>
        <source>Enter your FirstName</source>
        <translation>Geben Sie Ihren Vornamen ein</translation>
    </message>
    <message>
        <source>Enter your FirstName without blanks</source>
        <translation>Geben Sie Ihren Vornamen ohne Leerzeichen ein</translation>
    </message>
    <message>
        <source>FirstName and LastName together are too long.<byte value="xd"/>
 Shorten them to %1 characters at most.</source>
        <translation>Vor- und Nachname sind zusammen zu lang.<byte value="xd"/>
 Kürzen Sie sie auf höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>User %1<byte value="xd"/>
 can not be found.</source>
        <translation>Benutzer %1<byte value="xd"/>
 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; ?</source>
        <translation>„%1“ löschen?</translation>
    </message>
</context>
<context>
    <name>ProfilesFrame</name>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Edit User info</source>
        <translation>Benutzerdaten ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete User</source>
        <translation>Benutzer löschen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>Benutzer anlegen</translation>
    </message>
    <message>
        <source> User info</source>
        <translation> Benutzerdaten</translation>
    </message>
    <message>
        <source> Gender </source>
        <translation> Geschlecht </translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>FirstName</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>LastName</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Birth Date</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>User Birth Date</source>
        <translation>Geburtsdatum des Benutzers</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>Move 1 record from &quot;%1&quot; to &quot;%2&quot;?</source>
        <translation>1 Datensatz von &quot;%1&quot; zu &quot;%2&quot; verschieben?</translation>
    </message>
    <message>
        <source>Move %1 records from &quot;%2&quot; to &quot;%3&quot;?</source>
        <translation>%1 Datensätze von &quot;%2&quot; zu &quot;%3&quot; verschieben?</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Stops the work and leaves every file as it was</source>
        <translation>Bricht die Arbeit ab und lässt jede Datei, wie sie war</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
</context>
<context>
    <name>RecordsClearing</name>
    <message>
        <source>Delete &quot;%1&quot; records ?</source>
        <translation>Datensätze von „%1“ löschen?</translation>
    </message>
</context>
<context>
    <name>RecordsCsv</name>
    <message>
        <source>it is one of Zelvora&apos;s data files</source>
        <translation>es ist eine der Datendateien von Zelvora</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the export was cancelled</source>
        <translation>der Export wurde abgebrochen</translation>
    </message>
</context>
<context>
    <name>RecordsFrame</name>
    <message>
        <source>Export Records</source>
        <translation>Datensätze exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source> View User Records </source>
        <translation> Datensätze ansehen </translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Records List</source>
        <translation>Liste der Datensätze</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Clear All Records</source>
        <translation>Alle Datensätze löschen</translation>
    </message>
    <message>
        <source>Export Records...</source>
        <translation>Datensätze exportieren...</translation>
    </message>
    <message>
        <source>Please pick user from list.</source>
        <translation>Bitte wählen Sie einen Benutzer aus der Liste.</translation>
    </message>
    <message>
        <source>Unknown User: &quot;%1&quot;</source>
        <translation>Unbekannter Benutzer: „%1“</translation>
    </message>
    <message>
        <source>Can&apos;t export records to &quot;%1&quot;: %2</source>
        <translation>Die Datensätze können nicht nach „%1“ exportiert werden: %2</translation>
    </message>
    <message>
        <source>Exported %1 record to %2</source>
        <translation>%1 Datensatz nach %2 exportiert</translation>
    </message>
    <message>
        <source>Exported %1 records to %2</source>
        <translation>%1 Datensätze nach %2 exportiert</translation>
    </message>
    <message>
        <source>Import Records</source>
        <translation>Datensätze importieren</translation>
    </message>
    <message>
        <source>Import Records...</source>
        <translation>Datensätze importieren...</translation>
    </message>
    <message>
        <source>Restore...</source>
        <translation>Wiederherstellen...</translation>
    </message>
    <message>
        <source>Edit Record...</source>
        <translation>Datensatz ändern...</translation>
    </message>
    <message>
        <source>Delete Records...</source>
        <translation>Datensätze löschen...</translation>
    </message>
    <message>
        <source>Exporting records to %1...</source>
        <translation>Datensätze werden nach %1 exportiert...</translation>
    </message>
    <message>
        <source>Can&apos;t read &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <source>Checking the rows of %1...</source>
        <translation>Die Zeilen von %1 werden geprüft...</translation>
    </message>
    <message>
        <source>Can&apos;t import records from &quot;%1&quot;: %2</source>
        <translation>Die Datensätze aus &quot;%1&quot; können nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>Importing records from %1...</source>
        <translation>Datensätze aus %1 werden importiert...</translation>
    </message>
    <message>
        <source>Imported %1 record from %2</source>
        <translation>%1 Datensatz aus %2 importiert</translation>
    </message>
    <message>
        <source>Imported %1 records from %2</source>
        <translation>%1 Datensätze aus %2 importiert</translation>
    </message>
    <message>
        <source>Restored %1</source>
        <translation>%1 wiederhergestellt</translation>
    </message>
    <message>
        <source>Delete 1 record of %1?</source>
        <translation>1 Datensatz von %1 löschen?</translation>
    </message>
    <message>
        <source>Delete %1 records of %2?</source>
        <translation>%1 Datensätze von %2 löschen?</translation>
    </message>
</context>
<context>
    <name>Reminders</name>
    <message>
        <source>%1: no entry for 1 day</source>
        <translation>%1: seit 1 Tag kein Eintrag</translation>
    </message>
    <message>
        <source>%1: no entry for %2 days</source>
        <translation>%1: seit %2 Tagen kein Eintrag</translation>
    </message>
    <message>
        <source>Zelvora</source>
        <translation>Zelvora</translation>
    </message>
</context>
<context>
    <name>RestoreDialog</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Snapshots of the data files, newest first</source>
        <translation>Sicherungen der Datendateien, neueste zuerst</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Kept before</source>
        <translation>Gesichert vor</translation>
    </message>
    <message>
        <source>People</source>
        <translation>Personen</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Restores the chosen snapshot</source>
        <translation>Stellt die gewählte Sicherung wieder her</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Closes without a change</source>
        <translation>Schließt ohne Änderung</translation>
    </message>
    <message>
        <source>A file of this snapshot could not be read.</source>
        <translation>Eine Datei dieser Sicherung konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>1 person</source>
        <translation>1 Person</translation>
    </message>
    <message>
        <source>%1 people</source>
        <translation>%1 Personen</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 Datensatz</translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation>%1 Datensätze</translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>am %1</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>vom %1 bis %2</translation>
    </message>
    <message>
        <source>Daily snapshot</source>
        <translation>Tägliche Sicherung</translation>
    </message>
    <message>
        <source>No snapshots yet: Zelvora keeps one before every change that removes records, and one each day.</source>
        <translation>Noch keine Sicherungen: Zelvora legt vor jeder Änderung, die Datensätze entfernt, eine an und außerdem eine pro Tag.</translation>
    </message>
    <message>
        <source>Holds every data file (%1).</source>
        <translation>Enthält alle Datendateien (%1).</translation>
    </message>
    <message>
        <source>Holds %1 only; a restore leaves the other files as they are.</source>
        <translation>Enthält nur %1; eine Wiederherstellung lässt die anderen Dateien, wie sie sind.</translation>
    </message>
    <message>
        <source>Pick a snapshot from the list.</source>
        <translation>Bitte wählen Sie eine Sicherung aus der Liste.</translation>
    </message>
    <message>
        <source>Restore &quot;%1&quot;?

Its files (%2) replace the ones in use now. Those are kept in a snapshot first, so the restore can be undone.</source>
        <translation>&quot;%1&quot; wiederherstellen?

Ihre Dateien (%2) ersetzen die jetzt verwendeten. Diese werden zuvor in einer Sicherung aufbewahrt, sodass sich die Wiederherstellung rückgängig machen lässt.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>no lock file can be made in %1</source>
        <translation>in %1 lässt sich keine Sperrdatei anlegen</translation>
    </message>
    <message>
        <source>the Zelvora that holds %1 (process %2 on %3) doesn&apos;t answer</source>
        <translation>das Zelvora, das %1 hält (Prozess %2 auf %3), antwortet nicht</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>StatisticsFrame</name>
    <message>
        <source>User</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>TrendChartView</name>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Ideal weight</source>
        <translation>Idealgewicht</translation>
    </message>
    <message>
        <source>7-day average</source>
        <translation>7-Tage-Mittel</translation>
    </message>
    <message>
        <source>No records in this period</source>
        <translation>Keine Datensätze in diesem Zeitraum</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>%1: %2 Kg
%3</source>
        <translation>%1: %2 kg
%3</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Goal</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Projection</source>
        <translation>Prognose</translation>
    </message>
</context>
<context>
    <name>TrendFrame</name>
    <message>
        <source>User</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Last 90 days</source>
        <translation>Letzte 90 Tage</translation>
    </message>
    <message>
        <source>Last year</source>
        <translation>Letztes Jahr</translation>
    </message>
    <message>
        <source>Everything</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Goal...</source>
        <translation>Ziel...</translation>
    </message>
    <message>
        <source>Sets the goal weight of the user</source>
        <translation>Legt das Zielgewicht des Benutzers fest</translation>
    </message>
    <message>
        <source>Choose a user first.</source>
        <translation>Wählen Sie zuerst einen Benutzer.</translation>
    </message>
</context>
<context>
    <name>TrendLine</name>
    <message>
        <source>Trend %1 kg: a second day&apos;s weight shows the rate</source>
        <translation>Trend %1 kg: Ein zweiter Tag mit Gewicht zeigt das Tempo</translation>
    </message>
    <message>
        <source>Goal %1 kg reached on %2</source>
        <translation>Ziel %1 kg am %2 erreicht</translation>
    </message>
    <message>
        <source>At %1 kg/week: %2 kg around %3</source>
        <translation>Bei %1 kg/Woche: %2 kg um den %3</translation>
    </message>
    <message>
        <source>At %1 kg/week: %2 kg more than ten years away</source>
        <translation>Bei %1 kg/Woche: %2 kg erst in mehr als zehn Jahren</translation>
    </message>
    <message>
        <source>At %1 kg/week: moving away from the goal</source>
        <translation>Bei %1 kg/Woche: Das Ziel rückt weiter weg</translation>
    </message>
</context>
<context>
    <name>WeightCharts</name>
    <message>
        <source>1k %1 [kg/m^3]</source>
        <translation>1k %1 [kg/m^3]</translation>
    </message>
    <message>
        <source>Average values for year %1</source>
        <translation>Mittelwerte des Jahres %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>handed over to the Zelvora already running on %1</source>
        <translation>an das schon auf %1 laufende Zelvora übergeben</translation>
    </message>
    <message>
        <source>%1; starting all the same</source>
        <translation>%1; Start trotzdem</translation>
    </message>
</context>
</TS>
