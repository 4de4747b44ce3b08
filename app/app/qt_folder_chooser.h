#pragma once

#include "app/platform/folder_access/asking_folder_access.h"

namespace nimbril {

// Qt's folder dialog, not modal to any window, with the caller's message as its title and the
// button "Allow".
AskingFolderAccess::Chooser qtFolderChooser();

}  // namespace nimbril
