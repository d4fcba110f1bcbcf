// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pagedriver.h"

#include "client/kit/secretfieldaccessible.h"

#include "client/assets/appfonts.h"

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimerEvent>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The server and the client share a small, busy machine with other builds: a wait inside a
// helper gets this long before it counts as a failure.
constexpr int patience = 20000;

/// How many times faster than the clock the client's animations run in a page test: the
/// suites wait for every sheet, drawer and page to come in and go out, and at their own pace
/// those transitions were most of a suite's time (the suites themselves mostly slept).
constexpr qint64 briskPace = 4;

/// Drives Qt's animations on a clock that runs `pace` times faster than the real one. The
/// animations still run frame by frame to their end, only with fewer frames.
class PacedAnimationDriver final : public QAnimationDriver
{
public:
    // The clock has to run before `start` is ever called, because `startDemo` sets the pace right
    // after installing the driver and that reads `elapsed`.
    PacedAnimationDriver() { m_clock.start(); }

    // Changes the speed without a jump. After 100 ms at pace 4 `elapsed` gives 400; switching to
    // pace 1 stores 400 as the base, so 50 ms later it gives 450. The base must be taken before
    // the clock restarts and the pace changes.
    void setPace(qint64 pace)
    {
        // The time animations see goes on from where it is, never back.
        m_base = elapsed();
        m_clock.restart();
        m_pace = pace;
    }
    /// Since the driver last started, as Qt's animation timer reads it.
    qint64 elapsed() const override { return m_base + m_clock.elapsed() * m_pace; }

protected:
    // Each run counts from zero again but keeps the pace that was set.
    void start() override
    {
        m_base = 0;
        m_clock.restart();
        QAnimationDriver::start();
        // Ticks about 60 times a second in real time, whatever the pace. At pace 4 the animations
        // thus move on some 64 ms per tick, which is why fewer frames are drawn.
        m_ticks.start(16, Qt::PreciseTimer, this);
    }
    void stop() override
    {
        m_ticks.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == m_ticks.timerId())
            advance();
    }

private:
    QElapsedTimer m_clock;
    QBasicTimer m_ticks;
    qint64 m_base = 0;
    qint64 m_pace = 1;
};

// Null until `startDemo` has installed the driver; the two pace functions do nothing before that.
PacedAnimationDriver *animationDriver = nullptr;

} // namespace

PageDriver::~PageDriver() = default;

// Prepares the process for page tests, then starts the server, and must run before any window or
// client is created. It stops at the first failure with a warning that names the cause, so a false
// result leaves the later steps undone.
bool PageDriver::startDemo(const QString &folder)
{
    // The graphics API can only be chosen before the first window's scene graph exists. Software
    // rendering needs no GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Installed before any window, whose render loop would otherwise drive the animations.
    animationDriver = new PacedAnimationDriver;
    animationDriver->install();
    animateBriskly();
    SecretFieldAccessible::install(); // as the application's main does, before any engine
    // The style has to be set before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(u"Material"_s);
    if (!AppFonts::registerFamilies()) {
        qWarning("the app's fonts did not register");
        return false;
    }
    m_server = std::make_unique<ServerLauncher>(ServerLauncher::Options{.demo = true, .extraArguments = {}});
    if (!m_server->start()) {
        qWarning().noquote() << "the demo server did not start:" << m_server->errorText();
        return false;
    }
    // Signing in as the head relies on this password, so its absence is reported here rather than
    // as a failed login in some later test.
    if (m_server->demoHeadPassword().isEmpty()) {
        qWarning("the demo server printed no password for its head");
        return false;
    }
    QString root = qEnvironmentVariable("OVRA_TEST_ARTIFACTS");
    if (root.isEmpty())
        root = QDir::tempPath() + u"/ovra-artifacts"_s;
    m_shots.setPath(root + u'/' + folder);
    // Creates the folder along with its missing parents. `save` writes into it and does not create
    // it itself.
    return m_shots.mkpath(u"."_s);
}

void PageDriver::animateBriskly()
{
    if (animationDriver)
        animationDriver->setPace(briskPace);
}

void PageDriver::animateInRealTime()
{
    if (animationDriver)
        animationDriver->setPace(1);
}

void PageDriver::failOnQmlWarnings()
{
    // Any warning that mentions a ".qml" file fails the test function that is running. Qt Test
    // forgets the pattern when that function ends, so a suite that wants it throughout calls this
    // from `init`.
    QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
}

QString PageDriver::headEmail()
{
    return u"head@demo.example"_s;
}

// Keeps all the files named here inside `documents`, so a fresh folder gives a fresh client and
// reusing one carries its state over. The folder is removed with its `QTemporaryDir`, which must
// therefore outlive the client.
std::unique_ptr<ClientApp> PageDriver::startClient(const QTemporaryDir &documents) const
{
    auto client =
        std::make_unique<ClientApp>(ClientApp::Options{.documentsFolder = documents.path(),
                                                       .settleDelay = 0ms,
                                                       .apiBaseUrl = m_server->baseUrl(),
                                                       .probes = QList<ConnectivityWatcher::Probe>{},
                                                       // A server chosen in a test stays with it.
                                                       .savedServerFile = documents.filePath(u"server.conf"_s),
                                                       .receiptSettingsFile = documents.filePath(u"receipt.conf"_s),
                                                       .receiptsFolder = documents.filePath(u"receipts"_s),
                                                       .languageFile = documents.filePath(u"language.conf"_s),
                                                       .dateNamesFile = documents.filePath(u"dates.conf"_s)});
    if (!QCoro::waitFor(client->start()))
        return nullptr;
    return client;
}

std::unique_ptr<ClientApp> PageDriver::signedInClient(const QTemporaryDir &documents, const QString &email,
                                                      const QString &password) const
{
    auto client = startClient(documents);
    if (!client)
        return nullptr;
    // The two fall back separately: an email given without a password is tried with the head's
    // password.
    const QString login = email.isEmpty() ? headEmail() : email;
    const QString secret = password.isEmpty() ? headPassword() : password;
    // The stores are refreshed only after the login has succeeded. A caller that gets a client can
    // count on both being done.
    if (!QCoro::waitFor(client->session().login(login, secret)) || !QCoro::waitFor(client->stores().refresh(true)))
        return nullptr;
    return client;
}

bool PageDriver::showAt(ClientApp &client, int width, ThemeModes mode)
{
    QQuickWindow *window = client.window();
    window->resize(width, 860);
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QCoro::waitFor(client.settings().setThemeMode(mode));
    // Waits until the new theme is really painted, not just set, by looking at one pixel near the
    // right edge: at width 420 that is x 417, y 300. The page on show must leave the plain surface
    // colour visible at that spot.
    return QTest::qWaitFor([&] { return window->grabWindow().pixelColor(width - 3, 300) == client.theme().surface(); },
                           patience);
}

bool PageDriver::openPage(ClientApp &client, const QString &location, const QString &pageName)
{
    QQuickWindow *window = client.window();
    client.router().go(location);
    // A page exists as soon as its transition begins, so finding it is not enough; `settle` then
    // waits for the stack to stop moving.
    return QTest::qWaitFor([&] { return item(window, pageName) != nullptr; }, patience) && settle(window);
}

// For a test's `_data` function: each row gives a window width and a theme mode, which the test
// fetches and can hand to `showAt`.
void PageDriver::addScreenRows()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<ThemeModes>("mode");
    QTest::addRow("420-light") << 420 << ThemeModes::Light;
    QTest::addRow("420-dark") << 420 << ThemeModes::Dark;
    QTest::addRow("1100-light") << 1100 << ThemeModes::Light;
    QTest::addRow("1100-dark") << 1100 << ThemeModes::Dark;
}

QString PageDriver::screenTag()
{
    // The tag of the current row, such as "420-dark". Empty when the running test has no data
    // rows.
    return QString::fromLatin1(QTest::currentDataTag());
}

QQuickItem *PageDriver::item(QQuickWindow *window, const QString &name)
{
    // Searches the tree of object ownership first. Items made by views and loaders may hang only
    // in the visual tree, hence the second search. The result may be hidden; `visibleItem` skips
    // such matches.
    if (auto *found = window->findChild<QQuickItem *>(name))
        return found;
    return visualChild(window->contentItem(), name);
}

QQuickItem *PageDriver::visibleItem(QQuickWindow *window, const QString &name)
{
    for (auto *found : window->findChildren<QQuickItem *>(name)) {
        if (found->isVisible())
            return found;
    }
    return visualChild(window->contentItem(), name, true);
}

// Searches depth first: a child is checked, then everything below it, then its next sibling.
// `parent` itself is never a match.
QQuickItem *PageDriver::visualChild(QQuickItem *parent, const QString &name, bool visibleOnly)
{
    for (QQuickItem *child : parent->childItems()) {
        if (child->objectName() == name && (!visibleOnly || child->isVisible()))
            return child;
        if (QQuickItem *found = visualChild(child, name, visibleOnly))
            return found;
    }
    return nullptr;
}

// Matches by C++ class, including derived ones, so "QQuickAbstractButton" also finds the entries
// of a combo box. The text must be equal in full. A null parent gives null, which lets `choose`
// keep polling while a popup has no content yet.
QQuickItem *PageDriver::withText(QQuickItem *parent, const char *className, const QString &text)
{
    if (!parent)
        return nullptr;
    for (QQuickItem *child : parent->childItems()) {
        if (child->isVisible() && child->inherits(className) && child->property("text").toString() == text)
            return child;
        if (QQuickItem *found = withText(child, className, text))
            return found;
    }
    return nullptr;
}

QQuickItem *PageDriver::contentOf(QObject *popup)
{
    return popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
}

bool PageDriver::settle(QQuickWindow *window)
{
    // A stack that is not there counts as idle, so this works on windows that have only one of the
    // two. The wait has Qt Test's default limit of 5 seconds, not `patience`.
    return QTest::qWaitFor([window] {
        for (const QString &name : {u"pages"_s, u"pageStack"_s}) {
            if (QQuickItem *stack = item(window, name); stack && stack->property("busy").toBool())
                return false;
        }
        return true;
    });
}

void PageDriver::click(QQuickWindow *window, QQuickItem *target)
{
    // A failed `QVERIFY` marks the test as failed but returns from this helper only; the caller
    // carries on. The same holds for the other helpers that return nothing.
    QVERIFY(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void PageDriver::doubleClick(QQuickWindow *window, QQuickItem *target)
{
    QVERIFY(target);
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(window, Qt::LeftButton, {}, centre);
}

void PageDriver::type(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    QVERIFY(field);
    const auto isInput = [](QQuickItem *candidate) {
        return candidate->inherits("QQuickTextField") || candidate->inherits("QQuickTextArea");
    };
    QQuickItem *input = isInput(field) ? field : nullptr;
    // `field` may be the input itself or a wrapper around it. Only direct children are looked at,
    // and the last visible input among them wins.
    for (QQuickItem *child : field->childItems()) {
        if (isInput(child) && child->isVisible())
            input = child;
    }
    QVERIFY(input);
    click(window, input);
    // Keys are sent to the window and land on whichever item has the focus, so typing must not
    // begin before the input has it.
    QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), patience);
    // Selects and deletes the old content, so `text` replaces it instead of being added to it.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Delete);
    typeKeys(window, text);
}

void PageDriver::typeKeys(QQuickWindow *window, const QString &text)
{
    // Suits Latin-1 text only: `toLatin1` yields 0 for a character outside that range.
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

void PageDriver::choose(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    QVERIFY(field);
    QQuickItem *combo = nullptr;
    for (QQuickItem *child : field->childItems()) {
        if (child->inherits("QQuickComboBox"))
            combo = child;
    }
    QVERIFY(combo);
    click(window, combo);
    QObject *popup = combo->property("popup").value<QObject *>();
    QTRY_VERIFY_WITH_TIMEOUT(popup && popup->property("opened").toBool(), patience);
    QQuickItem *entry = nullptr;
    // The assignment is repeated on each poll until an entry with that text is visible, since the
    // list may fill after the popup has opened.
    QTRY_VERIFY_WITH_TIMEOUT((entry = withText(contentOf(popup), "QQuickAbstractButton", text)), patience);
    click(window, entry);
    QTRY_COMPARE_WITH_TIMEOUT(combo->property("displayText").toString(), text, patience);
    // Waiting for the popup to be gone keeps the caller's next click from landing on it.
    QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), patience);
}

// Unlike `click`, this waits until the button can be used and takes the window from the button
// itself, so it also suits buttons that are disabled for a while.
void PageDriver::trigger(QQuickItem *button)
{
    QVERIFY(button);
    // A busy row enables its actions again once its request is answered, later on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible() && button->isEnabled(), patience);
    QQuickWindow *window = button->window();
    QVERIFY(window);
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre, 80);
}

// Opens the swipe actions of a row and returns the one called `action`, or null if the row has no
// window, does not open in time or has no such item. `leading` means a swipe to the right,
// otherwise to the left.
QQuickItem *PageDriver::openActions(QQuickItem *row, bool leading, const QString &action)
{
    if (!row || !row->window())
        return nullptr;
    QQuickWindow *window = row->window();
    QObject *swipe = row->property("swipe").value<QObject *>();
    // A row still open from an earlier swipe is closed first, as the drag below is measured from
    // the closed position.
    if (swipe->property("position").toDouble() != 0) {
        QMetaObject::invokeMethod(swipe, "close");
        if (!QTest::qWaitFor([&] { return swipe->property("position").toDouble() == 0; }, patience))
            return nullptr;
    }
    // Slid open by hand, as a user does: press on the row, move across it, let go.
    // Away from the "more" button at the row's end, which takes a press for itself.
    const double from = leading ? 0.2 : 0.6;
    const QPoint start = row->mapToScene(QPointF(row->width() * from, row->height() / 2)).toPoint();
    // Ten steps cover about 0.6 of the width. A row 420 px wide gives 252 / 10 = 25 px a step, 250
    // px in all: from 84 to 334 for leading, from 252 to 2 for trailing. Narrow rows move at least
    // 8 px a step.
    const int step = (leading ? 1 : -1) * qMax(8, int(row->width() * 0.6) / 10);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Moves in small timed steps, 16 ms apart, because one jump from press to release would not
    // give the row a drag to follow.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(window, start + QPoint(i * step, 0), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(10 * step, 0), 16);
    // The swipe position runs from -1 (trailing side fully open) through 0 (closed) to 1 (leading
    // side fully open). Waiting for the exact end ensures the actions have stopped moving before
    // one is clicked.
    const double open = leading ? 1.0 : -1.0;
    if (!QTest::qWaitFor([&] { return swipe->property("position").toDouble() == open; }, patience))
        return nullptr;
    return visualChild(row, action);
}

bool PageDriver::still(QQuickWindow *window)
{
    // Each look comes after the event loop has run, so a running animation has moved on.
    QList<QImage> frames;
    return QTest::qWaitFor(
        [&] {
            // Keeps the latest three frames and needs them identical: the sequence A, B, B, B
            // passes at the fourth look. A single repeat could be a pause between two steps of an
            // animation.
            frames.append(window->grabWindow());
            if (frames.size() > 3)
                frames.removeFirst();
            return frames.size() == 3 && frames[0] == frames[1] && frames[1] == frames[2];
        },
        patience);
}

bool PageDriver::quiet(ClientApp &client)
{
    // Cache operations run one after another, so once this read returns, those queued before it
    // are done.
    QCoro::waitFor(client.cache().read(u"sentinel"_s));
    // A reply counts as pending while it exists as a child of the API client, so this waits until
    // it has been deleted and not merely finished.
    return QTest::qWaitFor([&] { return client.api().findChildren<QNetworkReply *>().isEmpty(); }, patience);
}

bool PageDriver::risen(QQuickWindow *window, QObject *sheet)
{
    return sheet && QTest::qWaitFor([&] {
               // Besides its own flag, the sheet's lower edge must sit on the window's: in a
               // window 860 high, a sheet of 500 rests at y 360. The fuzzy comparison allows for
               // rounding in the sum.
               return sheet->property("settled").toBool() &&
                      qFuzzyCompare(sheet->property("y").toDouble() + sheet->property("height").toDouble(),
                                    double(window->height()));
           });
}

QObject *PageDriver::settledSheet(QQuickWindow *window, const QString &name)
{
    QObject *settled = nullptr;
    const bool found = QTest::qWaitFor([&] {
        // Several sheets may bear the same name, for instance one still closing while the next
        // comes in, so each poll looks at them all. If more than one has settled, the last is
        // taken.
        for (QObject *sheet : window->findChildren<QObject *>(name)) {
            if (sheet->property("settled").toBool())
                settled = sheet;
        }
        return settled != nullptr;
    });
    return found ? settled : nullptr;
}

bool PageDriver::shown(QObject *popup)
{
    return popup && QTest::qWaitFor([popup] {
               // Opacity is checked as well as `opened`, so that a popup is not photographed or
               // clicked while still partly transparent.
               return popup->property("opened").toBool() && popup->property("opacity").toDouble() == 1.0;
           });
}

bool PageDriver::closed(QObject *popup)
{
    // Looks at `visible` because a popup stays visible until its exit transition has ended. The
    // object must stay alive while this waits.
    return popup && QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, patience);
}

bool PageDriver::save(QQuickWindow *window, const QString &name) const
{
    // `name` comes without its extension. The folder is set by `startDemo`, which must have
    // succeeded.
    const QString path = m_shots.filePath(name + u".png"_s);
    qInfo().noquote() << "screenshot:" << path;
    return window->grabWindow().save(path);
}

bool PageDriver::shoot(QQuickWindow *window, QObject *popup, const QString &name) const
{
    if (!popup)
        return false;
    QMetaObject::invokeMethod(popup, "open");
    // A popup that has a `settled` property is treated as a sheet and must reach the window's
    // lower edge. Anything else goes by `opened` and, where it has one, `position`.
    if (popup->property("settled").isValid()) {
        if (!risen(window, popup))
            return false;
    } else if (!QTest::qWaitFor([&] {
                   // A drawer is in place when fully out; a dialog once opened.
                   const QVariant position = popup->property("position");
                   return popup->property("opened").toBool() && (!position.isValid() || position.toDouble() == 1.0);
               })) {
        return false;
    }
    const bool saved = save(window, name);
    // Closed even when saving failed, so the popup does not cover the next picture. The result is
    // true only if the image was written and the popup has gone.
    QMetaObject::invokeMethod(popup, "close");
    return saved && closed(popup);
}
