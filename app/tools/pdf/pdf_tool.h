#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/files/file_report.h"
#include "app/tools/image/image_format.h"
#include "app/tools/notch_tool.h"
#include "app/tools/pdf/pdf_processing.h"

namespace nimbril {

class BackgroundWork;

// "tool.pdf": merges PDFs and images into one PDF, writes smaller copies, splits PDFs into a page
// each, copies typed pages and saves pages as images, from its form's five buttons or five drop
// actions. The work runs one file after another on BackgroundWork; answers come back on the main
// thread.
class PdfTool final : public NotchTool {
public:
    struct Operation {
        enum class Kind { merge, compress, split, extract, images };
        Kind kind = Kind::merge;
        std::string pages;
        ImageFormat format = ImageFormat::png;

        friend bool operator==(const Operation&, const Operation&) = default;
    };

    struct Ports {
        // The PDF library, and the image library that draws and reads pages.
        const PdfEngine& engine;
        const ImageCodec& codec;
        // Where the answers are worked out; work run inline answers at once, on the caller's
        // thread.
        BackgroundWork& background;
    };

    explicit PdfTool(const Ports& ports);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override;

    // The declaration, with the image types that can become pages.
    static ToolDescriptor declaration(const std::vector<std::string>& imageTypes);
    // The operation of an action id and the form's values; none for an unknown id.
    static std::optional<Operation> operation(std::string_view action, const ToolValues& values);
    // Runs it over the files; only a cancellation fails (a merge reports its own).
    static Result<FileReport, ToolError> perform(const PdfProcessing& processing, const Operation& operation,
                                                 const std::vector<std::filesystem::path>& files,
                                                 const RunContext& context);
    // All files into one PDF beside the first.
    static FileReport merge(const PdfProcessing& processing, const std::vector<std::filesystem::path>& files,
                            const RunContext& context);

    static constexpr double kImageScale = 2;

private:
    // Shared with work in flight, which may outlast the tool.
    std::shared_ptr<const PdfProcessing> m_processing;
    BackgroundWork& m_background;
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
