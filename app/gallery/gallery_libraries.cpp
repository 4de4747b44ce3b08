#include "app/gallery/gallery_libraries.h"

#include "app/platform/images/lazy_image_codec.h"
#include "app/platform/modules/module_loader.h"
#include "app/platform/pdf/lazy_pdf_engine.h"

namespace nimbril::GalleryLibraries {

const std::shared_ptr<const ImageCodec>& imageCodec() {
    static const std::shared_ptr<const ImageCodec> codec =
        std::make_shared<LazyImageCodec>(modulesFolder(), std::nullopt);
    return codec;
}

const PdfEngine& pdfEngine() {
    static const LazyPdfEngine engine(modulesFolder());
    return engine;
}

}  // namespace nimbril::GalleryLibraries
