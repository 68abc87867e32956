// Reads the numbers of one of the system's own text files (the user-mesh
// .usr file, the .sha outline file) one after another: numbers are separated
// by white space, line ends included, and a record may end with "skip the
// rest of this line". The whole file is read first, so no read can pass its
// end; a number that does not parse, or is not finite, fails the read.
#pragma once

#include <cstddef>
#include <string>

class NumberReader {
public:
    NumberReader() = default;
    // Reads the text to scan from the named file (LF or CR LF line ends);
    // false, with nothing to scan, when it cannot be opened.
    bool Open(const std::string& path);

    // The next number after any white space. False at the end of the text or
    // when what follows is no number of that kind (nothing is consumed then);
    // an integer beyond 64 bits and a float beyond single precision fail too.
    bool Integer(long long& value);
    bool Float(float& value);
    // Skips whatever is left of the current line, its line end included.
    void SkipLine();

private:
    void SkipBlanks();

    std::string text_;
    std::size_t pos_ = 0;
};
