#pragma once

// Where the teacher's tests and pictures lie, and the files that the program ships.

#include <QString>

namespace vopralis {

// The folder of the folders Answer/ (tests) and Picture/ (pictures of questions), ending in a
// separator. A program folder that can be written (a program folder copied as a whole, the
// build's) keeps them beside the program. An installed program (in /usr/bin, also when root
// runs it) or one in a folder it cannot write keeps them in "Vopralis" in the user's documents
// folder (~/Документы/Vopralis), made by the first start with the installed samples.
QString ProgramDataFolder();

// Makes folder (ending in a separator) with Answer/ and Picture/. Only when folder itself is
// new are the files of the samples' Answer/ and Picture/ copied in, so a sample the teacher
// deleted stays deleted; a file already there is never replaced. False when a folder could
// not be made.
bool MakeDataFolder(const QString& folder, const QString& samples);

// A file that the program ships (the help file): in folder (ending in a separator) when it
// lies there, else in the installed data folder (/usr/share/vopralis) when it lies there,
// else in folder, whose name a report of the missing file then shows.
QString ShippedFile(const QString& folder, const QString& name);

}  // namespace vopralis
