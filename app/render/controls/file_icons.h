#pragma once

#include <QString>

#include <filesystem>

namespace nimbril {

// The file of the desktop theme's icon for a file's type, by its name (a name without an
// extension is a folder; a type the theme lacks takes the generic one): the smallest size of at
// least `pixels`, else the largest. Read straight from the icon folders, since Qt's icon loader
// knows the theme only inside a desktop session. Empty when no icon folder has one.
QString fileIconPath(const std::filesystem::path& file, int pixels);

}  // namespace nimbril
