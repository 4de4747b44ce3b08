#pragma once

#include <QImage>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/controls/file_thumbnails.h"

class QObject;

namespace nimbril {

class DecodedImage;
class ImageCodec;
class PdfEngine;
class ProcessRunner;

// A decoded image as a Qt image (through PNG in memory); none when it cannot be encoded.
std::optional<QImage> qImageOf(const ImageCodec& codec, const DecodedImage& image);

// A PDF's first page on white, its longer side `pixels` (never above the page's own size at
// four pixels a point). The engine and codec outlive the maker.
FileThumbnails::Maker pdfPageMaker(const PdfEngine& engine, std::shared_ptr<const ImageCodec> codec);

// The arguments of one PNG frame at half a second on standard output, its longer side at most
// `pixels` (never enlarged).
std::vector<std::string> movieFrameArguments(const std::filesystem::path& movie, int pixels);

// A movie's frame at half a second by one ffmpeg run through `runner` (an argument vector, at
// most ten seconds). The runner lives on `runnerThread`'s thread; the maker is called on a
// worker thread and waits there for the run's end. Both outlive the maker.
FileThumbnails::Maker movieFrameMaker(ProcessRunner& runner, QObject* runnerThread, std::filesystem::path ffmpeg);

inline constexpr double kMovieFrameTimeLimit = 10;

}  // namespace nimbril
