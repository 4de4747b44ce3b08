#include "tests/support/accessibility_listener.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <algorithm>

#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {

namespace {

QProcessEnvironment onBus(const AccessibilityBus& bus) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(bus.sessionAddress()));
    environment.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), QString::fromStdString(bus.accessibilityAddress()));
    // Debian's interpreter, whatever python the test's own environment prefers.
    environment.remove(QStringLiteral("PYTHONPATH"));
    environment.remove(QStringLiteral("PYTHONHOME"));
    return environment;
}

AccessibleObject objectOf(const QJsonObject& json) {
    AccessibleObject object{json.value("role").toString().toStdString(),
                            json.value("name").toString().toStdString(),
                            json.value("description").toString().toStdString(),
                            {}};
    for (const QJsonValue& state : json.value("states").toArray())
        object.states.push_back(state.toString().toStdString());
    return object;
}

}  // namespace

bool AccessibleObject::has(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

std::unique_ptr<AccessibilityListener> AccessibilityListener::start(const AccessibilityBus& bus, Hears hears) {
    std::unique_ptr<AccessibilityListener> listener(new AccessibilityListener);
    QStringList arguments{QStringLiteral(ACCESSIBILITY_LISTENER_SCRIPT), QStringLiteral("listen")};
    if (hears == Hears::FocusSelectionAndNames)
        arguments << QStringLiteral("--only") << QStringLiteral("focus,selection,names");
    listener->m_process.setProcessEnvironment(onBus(bus));
    listener->m_process.start(QStringLiteral(SYSTEM_PYTHON), arguments);
    // It says {"ready": true} once the registry has its listeners.
    const bool ready = runEvents(
        60, [&] { return listener->m_process.state() == QProcess::NotRunning || listener->m_process.canReadLine(); });
    if (!ready || !listener->m_process.canReadLine()) return nullptr;
    const QJsonObject first = QJsonDocument::fromJson(listener->m_process.readLine()).object();
    if (!first.value("ready").toBool()) return nullptr;
    // The registry tells the applications of the new listener with a signal: a moment for the
    // application to hear it before the test acts.
    runEvents(1.0);
    return listener;
}

AccessibilityListener::~AccessibilityListener() {
    m_process.closeWriteChannel();
    if (!runEvents(10, [&] { return m_process.state() == QProcess::NotRunning; })) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void AccessibilityListener::readLines() {
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        const QJsonObject json = QJsonDocument::fromJson(m_partial.left(end)).object();
        m_partial.remove(0, end + 1);
        if (!json.contains("type")) continue;
        m_events.push_back({json.value("type").toString().toStdString(), json.value("detail1").toInt(),
                            json.value("detail2").toInt(), json.value("data").toString().toStdString(),
                            objectOf(json)});
    }
}

const std::vector<AccessibleEvent>& AccessibilityListener::events() {
    QCoreApplication::processEvents();
    readLines();
    return m_events;
}

void AccessibilityListener::clear() {
    readLines();
    m_events.clear();
}

std::string AccessibilityListener::errors() { return m_process.readAllStandardError().toStdString(); }

std::optional<std::vector<AccessibleNode>> accessibleTree(const AccessibilityBus& bus, long long pid, double seconds,
                                                          std::string* why) {
    if (pid == 0) pid = QCoreApplication::applicationPid();
    QProcess dump;
    dump.setProcessEnvironment(onBus(bus));
    dump.start(QStringLiteral(SYSTEM_PYTHON),
               {QStringLiteral(ACCESSIBILITY_LISTENER_SCRIPT), QStringLiteral("tree"), QStringLiteral("--pid"),
                QString::number(pid), QStringLiteral("--wait"), QString::number(seconds)});
    QByteArray said;
    // The application answers the dump's questions from this thread's event loop.
    runEvents(seconds + 120, [&] {
        said += dump.readAllStandardOutput();
        return dump.state() == QProcess::NotRunning;
    });
    if (dump.state() != QProcess::NotRunning) {
        dump.kill();
        dump.waitForFinished(5000);
        if (why) *why = "the tree was not read in time";
        return std::nullopt;
    }
    said += dump.readAllStandardOutput();
    std::vector<AccessibleNode> tree;
    for (const QByteArray& line : said.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonObject json = QJsonDocument::fromJson(line).object();
        if (json.contains("error")) {
            if (why)
                *why = json.value("error").toString().toStdString() + " " + dump.readAllStandardError().toStdString();
            return std::nullopt;
        }
        if (json.contains("end")) return tree;
        AccessibleNode node{json.value("depth").toInt(), objectOf(json), std::nullopt};
        if (json.contains("value")) {
            const QJsonObject value = json.value("value").toObject();
            node.value = AccessibleValue{value.value("minimum").toDouble(), value.value("maximum").toDouble(),
                                         value.value("current").toDouble()};
        }
        tree.push_back(node);
    }
    if (why) *why = "the tree ended early: " + dump.readAllStandardError().toStdString();
    return std::nullopt;
}

std::string describeTree(const std::vector<AccessibleNode>& tree) {
    std::string text;
    for (const AccessibleNode& node : tree) {
        text += std::string(static_cast<std::size_t>(node.depth) * 2, ' ') + node.object.role + " \"" +
                node.object.name + "\"";
        if (!node.showing()) text += " (not showing)";
        text += "\n";
    }
    return text;
}

}  // namespace nimbril::testing
