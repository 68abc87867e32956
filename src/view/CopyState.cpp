/*
 * Turns the chosen parts of a document's state into text. Each part becomes a declaration whose
 * name is a prefix plus the state name, and a closing state line refers to the joints, base, view
 * and peripherals by those names. The caller checks NameProblem first, because Text uses the name
 * as it stands.
 */
#include "view/CopyState.h"

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "platform/NumberText.h"

CopyStateDialogCore::CopyStateDialogCore(const CKovDoc& doc)
    : hasLinks_(doc.robot.LinkCount() > 0), hasPeripherals_(!doc.peripherals.empty()) {
    // Links and devices are looked up once, here; Text later relies on these flags even if the
    // document has changed since.
    joints = base = tool = hasLinks_;
    view = true;
    peripherals = hasPeripherals_;
}

std::string CopyStateDialogCore::NameProblem() const {
    if (name.empty()) return kNameMissing;
    for (char c : name) {
        // Catches control characters as well as blanks; the cast lets bytes from 0x80 up through.
        if (static_cast<unsigned char>(c) <= ' ') return kNameUnreadable;
    }
    if (name.find("//") != std::string::npos) return kNameUnreadable;
    return {};
}

namespace {

std::string SixNumbers(const Transform& t) {
    Vector position;
    Vector angles;
    t.GetPosition(position);
    t.GetFixedAngles(angles);
    return platform::Format(" %f %f %f   %f %f %f \r\n", double(position.x), double(position.y), double(position.z),
                            double(angles.x), double(angles.y), double(angles.z));
}

}  // namespace

std::string CopyStateDialogCore::Text(const CKovDoc& doc, const CopyStateView& v) const {
    std::string text;
    // A box set without links or devices behind it writes nothing; the view needs no such guard.
    const bool withJoints = joints && hasLinks_;
    const bool withBase = base && hasLinks_;
    const bool withTool = tool && hasLinks_;
    const bool withPeripherals = peripherals && hasPeripherals_;
    if (withJoints) {
        text += "    joints   js_" + name;
        FloatArray values;
        doc.robot.GetJoints(values);
        // Bounded by both the link count and the values actually returned, so a shorter array is
        // not overrun.
        for (int i = 0; i < doc.robot.LinkCount() && i < values.GetSize(); ++i)
            text += platform::Format(" %f ", static_cast<double>(values[i]));
        text += "\r\n";
    }
    if (withBase) {
        Transform baseTransform;
        doc.robot.GetBaseTransform(baseTransform);
        text += "    trans   bs_" + name + SixNumbers(baseTransform);
    }
    if (withTool) text += "    trans   ts_" + name + SixNumbers(doc.robot.GetToolWorld());
    if (view) {
        text += "    view   vs_" + name +
                platform::Format(" %f %f %f   %f %f %f   %d %d \r\n", double(v.angles.x), double(v.angles.y),
                                 double(v.angles.z), double(v.zoom), double(v.panX), double(v.panY), v.clientWidth,
                                 v.clientHeight);
    }
    if (withPeripherals) {
        text += "    peripherals   ps_" + name;
        FloatArray values;
        doc.GetPeripheralValues(values);
        for (int i = 0; i < values.GetSize(); ++i) text += platform::Format("  %f  ", static_cast<double>(values[i]));
        text += "\r\n";
    }
    text += "state   " + name + "    ";
    // The state line has four fixed places, and a star fills each one left out so that the others
    // keep theirs. With the name "home" and only the view chosen it reads: state home * * vs_home
    // *
    text += withJoints ? " js_" + name : std::string(" *");
    text += withBase ? " bs_" + name : std::string(" *");
    text += view ? " vs_" + name : std::string(" *");
    text += withPeripherals ? " ps_" + name : std::string(" *");
    text += "\r\n";
    return text;
}
