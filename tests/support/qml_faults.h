#pragma once

// The faults a view reports through Qt's log: a script error (a TypeError reading a property of
// null), a binding loop, a component that does not load. Each is a failing run, whether it comes
// while a view lives, while it goes, or from a program a test started.

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril::testing {

// Whether one line Qt logged is a view's fault. The platform's own notes (a bare X server, a
// missing input method) are not.
inline bool isQmlFault(std::string_view category, std::string_view message) {
    if (category.substr(0, 3) == "qml" || category == "js") return true;
    // A function of a view left to be called after the view went is reported by the engine alone.
    for (std::string_view mark :
         {".qml:", "QML ", "Binding loop detected", "TypeError:", "ReferenceError:", "QQmlVMEMetaObject:"})
        if (message.find(mark) != std::string_view::npos) return true;
    return false;
}

// The lines of a program's standard error that are views' faults, one a line.
inline std::string qmlFaultLines(const std::string& standardError) {
    std::string faults;
    std::istringstream lines(standardError);
    for (std::string line; std::getline(lines, line);)
        if (isQmlFault({}, line)) faults += line + "\n";
    return faults;
}

// The views' faults Qt reports while it lives, in this process; every message still reaches the
// handler that was there before. Catchers nest: a fault goes to the one made last, so a test that
// catches faults itself judges its own inside a catcher that watches every test.
class QmlFaults {
public:
    QmlFaults() {
        std::lock_guard lock(mutex());
        m_outer = innermost();
        innermost() = this;
        if (!m_outer) previous() = qInstallMessageHandler(&QmlFaults::handle);
    }
    ~QmlFaults() {
        std::lock_guard lock(mutex());
        innermost() = m_outer;
        if (!m_outer) qInstallMessageHandler(previous());
    }
    QmlFaults(const QmlFaults&) = delete;
    QmlFaults& operator=(const QmlFaults&) = delete;

    void clear() {
        std::lock_guard lock(mutex());
        m_seen.clear();
    }
    // Every fault seen, one a line; empty when none was.
    std::string text() const {
        std::lock_guard lock(mutex());
        std::string all;
        for (const std::string& line : m_seen) all += line + "\n";
        return all;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
            const QByteArray text = message.toUtf8();
            if (isQmlFault(context.category ? context.category : "", {text.constData(), std::size_t(text.size())})) {
                std::lock_guard lock(mutex());
                if (innermost()) innermost()->m_seen.push_back(text.toStdString());
            }
        }
        if (previous()) previous()(type, context, message);
    }
    static QmlFaults*& innermost() {
        static QmlFaults* catcher = nullptr;
        return catcher;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }

    QmlFaults* m_outer = nullptr;
    std::vector<std::string> m_seen;
};

}  // namespace nimbril::testing
