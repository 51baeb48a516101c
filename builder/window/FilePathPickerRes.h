// Ids of the "Select File or Folder" picker (FilePathPicker.rc). The register tabs and their
// editors use 4400-4799.
#pragma once

#define IDD_FILE_PATH_PICKER 4400
#define IDC_TREE_PICKER 4401
#define IDC_STATIC_PICKER_PATH 4402
#define IDC_EDIT_PICKER_PATH 4403
