#pragma once
// Counts Qt's complaints about painting while it lives, as a painter handed a surface without
// pixels makes them ("QPainter::begin: Paint device returned engine == 0"); every message still
// reaches the handler before it.

#include <QString>
#include <QtGlobal>

namespace nimbril::testing {

class PainterComplaints {
public:
    PainterComplaints() {
        count() = 0;
        previous() = qInstallMessageHandler(&PainterComplaints::handle);
    }
    ~PainterComplaints() { qInstallMessageHandler(previous()); }
    PainterComplaints(const PainterComplaints&) = delete;
    PainterComplaints& operator=(const PainterComplaints&) = delete;

    int seen() const { return count(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith(QLatin1String("QPainter::"))) ++count();
        if (previous()) previous()(type, context, message);
    }
    static int& count() {
        static int n = 0;
        return n;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

}  // namespace nimbril::testing
