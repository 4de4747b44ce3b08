#include "app/platform/modules/module_entry.h"
#include "app/platform/pdf/qpdf_pdf_engine.h"

// The PDF engine's module: qpdf and poppler, loaded by the program on first use.
NIMBRIL_MODULE_EXPORT nimbril::PdfEngine* nimbril_make_pdf_engine(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new nimbril::QpdfPdfEngine();
}
