// Feeds arbitrary text to the control-program interpreter of a three-joint
// robot, as a run does: the label pass, then the statements from the start.
// Every box takes its first button and a run that pumps messages too often
// (a loop, a wait for the peer) is stopped, so each input ends. Checks that
// the run ends with the program closed and the robot keeping its joints;
// the sanitizers check the rest.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "control/Language.h"
#include "control/SpawnRequest.h"
#include "document/CKovDoc.h"
#include "support/ScopedInterpreterFactory.h"

namespace {

using fuzz::Require;

void WriteSeeds(const std::string& dir) {
    const std::pair<const char*, const char*> programs[] = {
        {"moves", "mode VAL\njoints js 10 20 30\njmove js 2.7\njog 0 20\njog 99 10\nnote after\n"},
        {"paths", "joints a 10 0 0\njoints b 20 0 0\npath a\npath b\nmode VAL\npath RUN\npath CLEAR\n"},
        {"states", "joints js 1 2 3\ntrans t 4 5 6 0 0 90\nstate s js t * *\nwarp s\ninterp s 4\n"},
        {"views", "joints js 10 0 0\nview v 10 20 30 2 5 6 400 300\nstate s js * v *\ninterp s 4\nnote after\n"},
        {"groups", "trans t1 3 4 5 0 0 30\nsetgrouptrans link1 t1\ngetgrouptrans link1 copy\n"
                   "getgrouptransw link2 w\nviewgroup link2\nattach link1 link2\nshow link1 0\n"},
        {"marks", "trans t1 1 2 3 0 0 0\nint i 1\nmark t1\nmark i\nmark sBase\nint sMarkMode 2\nmark t1\n"},
        {"loop", "int n 0 [top] incr n 1 if n < 5 jump top\nprint n\n// done\n"},
        {"settings", "int sPosInt 2 int sOriInt 10 float sViaVelocity 9.5 trans sWorking 1 2 3 0 0 0\n"
                     "float sInterpScale 1\nperipherals p 1 2\nval\nfade 1 0.5\n"},
        {"link", "mode LINK\nrelay 3 1\ntransmitperip 4 2.5\nwait 7\nserial open 2\nserial close\n"},
        {"spawn", "note first\nspawn model.kov run.prg 2\nnote never\n"},
        {"errors", "[first] int n 1 print n\nnote see [x\nfrobnicate\nprint nothing\njump nowhere\n"},
    };
    for (const auto& [name, text] : programs) fuzz::WriteSeed(dir, name, std::string(text));
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScopedInterpreterFactory interpreters;
    fuzz::Host().Reset();
    CKovDoc doc;
    fuzz::MakeRobotModel(doc, 3);
    Require(doc.robot.interpreter != nullptr);
    Language& language = *doc.robot.interpreter;
    language.RegisterBuiltins();
    language.OpenProgramText(std::string(reinterpret_cast<const char*>(data), size));
    if (language.ScanLabels() != 0) {
        language.Rewind();
        language.charactersConsumed = 0;
        language.RunLoop();
    } else {
        language.CloseProgram();
    }
    Require(!language.HasProgram());
    Require(doc.robot.LinkCount() == 3);
    SpawnRequest::Global().Clear();
    return 0;
}
