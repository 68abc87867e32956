// Records the model view as an AVI movie: one video stream of uncompressed
// 24-bit bottom-up frames, every frame a key frame, with an index at the end.
// While it is open the file holds the headers and the frames written so far;
// Close completes the counts and the index, so a closed movie opens in any
// player at once. A frame that cannot be written leaves no trace in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct BitmapImage;

class AviWriter {
public:
    AviWriter() = default;
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Closes whatever was open, then creates the movie (an existing file of
    // that name is replaced) at the frame rate in frames per second and the
    // frame size in pixels (at most 32767 a side). Only 24 bits per pixel are
    // recorded. False, with nothing left under the name, when the arguments
    // cannot make a movie or the file cannot be created or written.
    bool Open(const std::string& path, unsigned frameRate, int width, int height, int bitsPerPixel);

    // Appends the picture, a 24-bit bottom-up BMP-layout image, stretched to
    // the movie's frame size by taking the nearest source pixel. False when
    // no movie is open, the picture is not such an image, the movie would
    // outgrow the file format, or the write failed; the frame is then left
    // out and the movie goes on.
    bool AddFrame(const BitmapImage& picture);

    // Writes the index and the final counts and closes the file. False when
    // that failed: the movie is then kept without its index when the frames
    // can still be described, or removed when not. Nothing open: true.
    bool Close();

    bool IsOpen() const { return file_ != nullptr; }
    // The index the next frame gets.
    int FrameCount() const { return static_cast<int>(frameOffsets_.size()); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Bytes of one frame row, padded to a multiple of four.
    static std::size_t RowBytes(int width, int bitsPerPixel);

private:
    bool WriteAt(std::uint64_t offset, const std::string& bytes);
    bool Finish();
    void Discard();

    std::FILE* file_ = nullptr;
    std::string path_;
    unsigned frameRate_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t frameBytes_ = 0;
    // End of the last frame written completely.
    std::uint64_t moviEnd_ = 0;
    // Where each frame's chunk starts, counted from the movie list's type.
    std::vector<std::uint32_t> frameOffsets_;
    std::vector<std::uint8_t> frame_;
};
