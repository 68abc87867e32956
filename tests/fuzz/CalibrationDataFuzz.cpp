// Feeds arbitrary bytes to the extrinsic calibration's data reader (the
// joint count, then per point its joint values and its measured position)
// on a six-joint robot, and checks what a read promises: 1 with no message
// and as many relative tool poses as measured points, or 0 after one
// message. A read that gave points is then evaluated once, as the window's
// first step of a fit does.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "document/CKovDoc.h"
#include "motion_tools/CalibrationFit.h"
#include "platform/NumberText.h"

namespace {

using fuzz::Host;
using fuzz::Require;

void WriteSeeds(const std::string& dir) {
    std::string six = "6   joints per point\n";
    for (int p = 0; p < 4; ++p) {
        for (int j = 0; j < 6; ++j) six += platform::Format("%d ", (p + 1) * (j * 7 - 15));
        six += "  joints\n" + platform::Format("%.9g %.9g %.9g  measured\n", 10.5 * p, -3.25 + p, 20.0 - p);
    }
    fuzz::WriteSeed(dir, "six", six);
    fuzz::WriteSeed(dir, "three", "3\n0 10 20\n1 2 3\n5 5 5\n4 5 6\n-5 0 5\n7 8 9\n");
    fuzz::WriteSeed(dir, "crlf", "2\r\n1e1 2\r\n1 2 3\r\n3 4\r\n4 5 6\r\n0 0\r\n7 8 9\r\n");
    fuzz::WriteSeed(dir, "few", "1\n0\n1 2 3\n10\n4 5 6\n");
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CKovDoc* doc = [] {
        auto* d = new CKovDoc;
        fuzz::MakeRobotModel(*d, 6);
        return d;
    }();
    const std::string& path = fuzz::FileInput(data, size);
    CalibrationFit fit(*doc);
    fit.Init();
    fit.dataFile = path;
    const int read = fit.ReadData();
    Require(read == 0 || read == 1);
    Require(read == 1 ? Host().boxes == 0 : Host().boxes == 1);
    Require(fit.measuredPoints.size() == fit.relativeToolPoses.size());
    if (read == 1 && fit.PointCount() <= 1000) fit.Evaluate(true);
    return 0;
}
