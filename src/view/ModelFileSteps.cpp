/*
 * Carries out the checks and user messages around the backup and the group choice; the document
 * itself does the writing.
 */
#include "view/ModelFileSteps.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "view/CommandSteps.h"

std::string BackupPath(const std::string& modelPath) { return modelPath + ".bak"; }

bool BackupModel(CKovDoc& doc) {
    platform::Host& host = platform::GetHost();
    if (doc.GetPathName().empty()) {
        host.MessageBox(kBackupNoFileText, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Information);
        return false;
    }
    const std::string path = BackupPath(doc.GetPathName());
    // The status text is set only after this succeeds, so it never announces a failed backup.
    if (!doc.WriteRecoveryCopy(path)) {
        host.MessageBox("Could not write the backup file\n" + path, platform::kAppTitle, platform::Buttons::Ok,
                        platform::Icon::Error);
        return false;
    }
    host.SetStatusText(kBackedUpText);
    return true;
}

int RequireSelectedGroup(CKovDoc& doc) {
    const std::uint16_t g = SelectedGroup(doc);
    // The root is refused just like a missing selection, and the range test means a returned index
    // can be used on doc.groups directly.
    if (doc.selectedObject < 0 || g == 0 || g >= doc.groups.size()) {
        platform::GetHost().MessageBox(kSelectGroupFirstText);
        return -1;
    }
    return g;
}
