#include "view/BmpSeries.h"

#include "foundation/SaveBitmapFile.h"
#include "platform/NumberText.h"

void BmpSeries::Start(const std::string& chosenPath) {
    // Only a '.' inside the file name starts an extension; one in a folder
    // name ("/data/run.2/shot") is part of the path.
    const std::size_t slash = chosenPath.find_last_of("/\\");
    const std::size_t dot = chosenPath.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    baseName_ = hasExtension ? chosenPath.substr(0, dot) : chosenPath;
    counter_ = 0;
}

std::string BmpSeries::NextFileName() {
    std::string name = baseName_ + platform::Format("%03d.bmp", counter_);
    ++counter_;
    return name;
}

bool BmpSeries::SaveFrame(const BitmapImage& picture) { return SaveBitmapFile(&picture, NextFileName()) == 1; }
