#pragma once

#include <QIcon>

namespace vopralis::glyphs {

// The tool buttons' pictures, drawn by the program: 16 x 16 for the question commands,
// 23 x 19 for the two picture commands.
QIcon Previous();
QIcon Next();
QIcon NewQuestion();
QIcon InsertQuestion();
QIcon DeleteQuestion();
QIcon AttachPicture();
QIcon RemovePicture();

// The program's own icon: a sheet with a ticked answer (program_icon.h draws it).
QIcon ProgramIcon();

}  // namespace vopralis::glyphs
