// Reading and writing of IGES exchange files in the fixed 80-column form.
// A read checks every record, keeps the global values with a text report of
// them, and parses the points, lines and B-spline surfaces; it never reads
// past the data, whatever the file claims. A write puts every entity out as
// a line (points stay points) and replaces the target only when every
// record reached the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Vector.h"
#include "iges/IgesEntity.h"
#include "iges/IgesParameterLine.h"
#include "platform/TextFile.h"

class IgesFile {
public:
    IgesFile();
    ~IgesFile();
    IgesFile(const IgesFile&) = delete;
    IgesFile& operator=(const IgesFile&) = delete;

    // The file to read or write; set by the caller.
    std::string path;

    // 1 when the file was read and its parameter data parsed; 0 after a
    // message box, or without one when the file ends before its T record.
    int Read();
    // Writes the file named by the path; 1 on success, 0 after a message box
    // (the target is then left as it was).
    int Write();
    // Appends a line entity with the directory defaults and the label "LINE".
    void AddLine(float x1, float y1, float z1, float x2, float y2, float z2);

    // The report of the global section of the last read, for display.
    const std::vector<std::string>& InfoLines() const { return infoLines_; }
    const std::string& GlobalText() const { return globalText_; }
    const std::vector<IgesEntity>& Entities() const { return entities_; }
    const std::vector<IgesParameterLine>& ParameterLines() const { return parameterLines_; }

    void Rewind() { cursor_ = -1; }
    // Moves to the next entity whose parameter data was parsed and returns
    // its type (110, 116 or 128); -1 when there is none.
    int NextEntity();
    // The two ends of the current line entity; nothing changes when the
    // current entity holds no line.
    void GetLine(float& x1, float& y1, float& z1, float& x2, float& y2, float& z2) const;
    // Appends the current surface's control points to the caller's array as
    // new vectors (the caller owns them), orders the whole array into one
    // polygon and deletes every point equal to the one after it.
    void GetSurfacePoints(std::vector<std::unique_ptr<Vector>>& points) const;

    // Empties the start lines, the global text, the info lines, the entities
    // and the parameter lines; the global values stay.
    void Clear();

    // Start lines: the S records read, or the S records to write.
    std::vector<std::string> startLines;

    // Global values, parameters 1 to 25 of the global section.
    char parameterDelimiter = ',';
    char recordDelimiter = ';';
    std::string sendingProductId = "Armivo";
    std::string fileName;
    std::string systemId;
    std::string preprocessorVersion;
    std::int32_t integerBits = 16;
    std::int32_t singleMaxPower = 38;
    std::int32_t singleDigits = 7;
    std::int32_t doubleMaxPower = 308;
    std::int32_t doubleDigits = 15;
    std::string receivingProductId = "Armivo";
    float modelSpaceScale = 1.0f;
    std::int32_t unitsFlag = 1;
    std::string unitsName = "IN";
    std::int32_t lineWeightGradations = 1;
    float maxLineWeight = 0.001f;
    std::string exchangeDate;
    float minResolution = 0.000001f;
    float maxCoordinate = 1000.0f;
    std::string authorName;
    std::string authorOrganization;
    std::int32_t igesVersion = 10;
    std::int32_t draftingStandard = 0;
    std::string modificationDate;

private:
    // Reading.
    bool ReadRecord(platform::TextFile& file);
    bool RecordSizeIsValid() const;
    std::int32_t RecordSequenceNumber() const;
    void ParseGlobalSection();
    void ParseDirectoryLine1(IgesEntity& entity) const;
    void ParseDirectoryLine2(IgesEntity& entity) const;
    std::size_t NextParameter(const std::string& text, std::size_t start, std::string& out,
                              bool stringMode) const;
    bool ParseParameterData();
    bool GatherParameterText(const IgesEntity& entity, std::string& text) const;
    bool ParsePoint(IgesEntity& entity, const std::string& text) const;
    bool ParseLine(IgesEntity& entity, const std::string& text) const;
    // 0 parsed, 1 bad parameters, 2 fewer than three control points.
    int ParseSurface(IgesEntity& entity, const std::string& text) const;
    std::size_t CountParameters(const std::string& text, std::size_t start) const;

    // Writing.
    void BuildParameterData();
    std::vector<std::string> GlobalRecordTexts() const;
    bool WriteLine(char section, std::int32_t sequence, std::string_view data);
    static void FormatField(char* field, int width, std::int64_t value);
    bool WriteStartSection();
    bool WriteGlobalSection(const std::vector<std::string>& texts);
    bool WriteDirectorySection();
    bool WriteParameterSection();
    bool WriteTerminateSection();

    platform::TextFile outputFile_;
    std::vector<std::string> infoLines_;
    std::string globalText_;
    std::vector<IgesEntity> entities_;
    std::vector<IgesParameterLine> parameterLines_;
    std::int32_t gCounter_ = 0;
    std::int32_t dCounter_ = 0;
    std::int32_t pCounter_ = 0;
    std::int32_t cursor_ = -1;
    // The record being read or built: columns 1 to 80, line end, terminator.
    char lineBuffer_[200] = {};
};
