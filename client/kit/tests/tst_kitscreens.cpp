// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/assets/appfonts.h"
#include "client/kit/engineservices.h"
#include "client/kit/noticecenter.h"
#include "client/kit/tests/sceneform.h"
#include "tests/support/manualscheduler.h"

#include <QAccessible>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqml.h>

using namespace Qt::StringLiterals;

/// Loads the shared controls offscreen, checks what the layout rules promise, and
/// saves a picture of each state into $OVRA_TEST_ARTIFACTS (or the temporary
/// folder) under shell/. Any QML warning fails the test.
class TestKitScreens : public QObject
{
    Q_OBJECT

private:
    // Screenshot folder, given its path once in initTestCase; save() builds each file name from
    // it, so that slot has to have run first.
    QDir m_shots;
    // Warnings gathered from the engines of the current test. cleanup() prints and empties the
    // list after each run, so one test's warnings are not counted against the next.
    QList<QQmlError> m_warnings;

    /// A fresh engine for `scene`, handed `notices` (its `Notices` singleton) when the scene shows any.
    std::unique_ptr<QQmlApplicationEngine> load(const QString &scene, const QVariantMap &properties,
                                                NoticeCenter *notices = nullptr)
    {
        // The caller owns the engine, and the engine owns the root objects it loads: a window
        // taken from it is valid just as long as the returned pointer is kept.
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(u"qrc:/qt/qml"_s);
        // Has to come before load(), because the scene's bindings may read the singleton as soon
        // as they are first evaluated.
        if (notices)
            EngineServices::provide(*engine, notices);
        // Connected before load() so that warnings raised while the scene is being created are
        // caught too, not just those from later interaction.
        connect(engine.get(), &QQmlEngine::warnings, this,
                [this](const QList<QQmlError> &warnings) { m_warnings += warnings; });
        // Applied while the root object is being created, so bindings see the given values from
        // the start instead of seeing defaults that change afterwards.
        engine->setInitialProperties(properties);
        engine->load(QUrl::fromLocalFile(QStringLiteral(OVRA_SCENES_DIR "/") + scene));
        return engine;
    }

    // Gives null when loading produced no root object or when the first root is not a window.
    // Callers check the result with QVERIFY before touching it, which turns a broken scene into a
    // failed test instead of a crash.
    static QQuickWindow *windowOf(const QQmlApplicationEngine &engine)
    {
        return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    }

    // Repeaters' items are found by the item tree, not by QObject children; popups sit under
    // the window's root item beside its content.
    static QQuickItem *itemNamed(QQuickItem *item, const QString &name)
    {
        // An item counts as visible only when its ancestors are too, so a hidden branch is left
        // out whole. A null result therefore means "absent or not showing", which lets the tests
        // poll this search to wait for something to appear.
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == name)
            return item;
        // Depth first: the first visible match in child order wins, so a name shared by several
        // visible items gives the earliest one.
        for (QQuickItem *child : item->childItems()) {
            if (QQuickItem *found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }
    // Climbs from the content item to the topmost parent before searching, so that items beside
    // the content, such as an open popup, are within reach.
    static QQuickItem *itemNamed(QQuickWindow *window, const QString &name)
    {
        QQuickItem *root = window->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        return itemNamed(root, name);
    }

    // Grabs what the window shows at this moment, so callers first wait for animations to end. The
    // result is false when the file cannot be written, and callers turn that into a test failure.
    bool save(QQuickWindow *window, const QString &name)
    {
        const QString path = m_shots.filePath(name + u".png"_s);
        qInfo().noquote() << "screenshot:" << path;
        return window->grabWindow().save(path);
    }

private Q_SLOTS:
    // Runs once before the first test. The graphics API and the style can't be changed once a
    // window or a Controls import has used them, and the scene type must be registered before a
    // scene names it, so all three are settled ahead of the first load().
    void initTestCase()
    {
        // The offscreen platform has no GPU; the software renderer draws
        // everything but shader effects (the Material elevation shadows).
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(u"Material"_s);
        qmlRegisterType<SceneForm>("Ovra.Kit.Scenes", 1, 0, "SceneForm");
        QVERIFY(AppFonts::registerFamilies()); // the icon font
        QString root = qEnvironmentVariable("OVRA_TEST_ARTIFACTS");
        if (root.isEmpty())
            root = QDir::tempPath() + u"/ovra-artifacts"_s;
        m_shots.setPath(root + u"/kit"_s);
        // Creates missing parent folders as well, and also succeeds when the folder is already
        // there; without it the saves would fail, as writing an image creates no folders.
        QVERIFY(m_shots.mkpath(u"."_s));
    }

    // Qt Test calls this after each test function, and for data-driven ones after each row, so a
    // warning is reported against the very row that caused it.
    void cleanup()
    {
        for (const QQmlError &warning : std::as_const(m_warnings))
            qWarning().noquote() << warning.toString();
        // The verdict is taken before the list is emptied, and the list is emptied before QVERIFY,
        // because a failing QVERIFY returns at once and would leave the old warnings to fail the
        // following tests as well.
        const bool clean = m_warnings.isEmpty();
        m_warnings.clear();
        QVERIFY(clean);
    }

    // The kind serves twice in the test: as the argument to show() and as part of the picture's
    // name, so each row must have its own kind or one picture would overwrite another.
    void noticeOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addRow("success") << u"success"_s << u"Store 'Central Shop' created."_s;
        QTest::addRow("info") << u"info"_s << u"Internet not available, please connect and try again!"_s;
        QTest::addRow("warn") << u"warn"_s << u"Not enough stock of 'Sugar 1kg' in 'Central Shop'."_s;
        QTest::addRow("error") << u"error"_s << u"Connection timeout, try on better connection!"_s;
    }

    void noticeOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // Declaration order matters here and in the sheet tests: locals are destroyed in reverse,
        // so the engine and its scene go first, then the notice centre they use, then the clock
        // the centre was built with.
        ManualScheduler clock;
        NoticeCenter notices(clock);
        auto engine = load(u"NoticeScene.qml"_s, {}, &notices);
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        // A window that has not been exposed may not have drawn anything yet, so waiting here
        // comes before any grab or simulated input.
        QVERIFY(QTest::qWaitForWindowExposed(window));

        notices.show(text, kind);
        // The scene reports through this property when it has come to rest; polling it keeps a
        // half-finished animation out of the picture.
        QTRY_VERIFY(window->property("settled").toBool());
        QVERIFY(save(window, u"notice-"_s + kind));
    }

    // The rows describe a width of min(window, 600): at the limit, above it, and below it, where
    // the sheet takes the whole window.
    void sheetWidthFollowsTheWindow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<double>("sheetWidth");
        QTest::addRow("600") << 600 << 600.0;
        QTest::addRow("1000") << 1000 << 600.0;
        QTest::addRow("420") << 420 << 420.0;
    }

    void sheetWidthFollowsTheWindow()
    {
        QFETCH(int, windowWidth);
        QFETCH(double, sheetWidth);
        ManualScheduler clock;
        NoticeCenter notices(clock);
        auto engine = load(u"SheetScene.qml"_s, {{u"width"_s, windowWidth}}, &notices);
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->property("settled").toBool());

        QObject *sheet = window->property("sheet").value<QObject *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->property("width").toDouble(), sheetWidth);
        // The sheet is centred. For a 1000 wide window that is (1000 - 600) / 2 = 200; for 600 and
        // 420 the sheet fills the width and x is 0.
        QCOMPARE(sheet->property("x").toDouble(), (windowWidth - sheetWidth) / 2);
        const double height = sheet->property("height").toDouble();
        // The height depends on the content, so a range is checked instead of one value: between a
        // tenth and three quarters of the window's height.
        QVERIFY(height >= 0.1 * window->height() && height <= 0.75 * window->height());
        // The 420 row saves its picture further down instead, once the notice is showing over the
        // sheet.
        if (windowWidth != 420)
            QVERIFY(save(window, u"sheet-%1"_s.arg(windowWidth)));

        // A notice shows over the sheet's dimming, in its own colour.
        notices.show(u"Customer 'Abebe' added."_s, u"success"_s);
        QTRY_VERIFY(window->property("noticeSettled").toBool());
        const QImage picture = window->grabWindow();
        // Samples one pixel at the middle of the width, 20 pixels from the top, where the notice
        // is expected to lie. If it were under the dimming, the colour would come out darker than
        // its own background.
        const QColor seen = picture.pixelColor(windowWidth / 2, 20);
        const QColor green = NoticeCenter::backgroundOf(ToastTypes::success);
        // The differences of the three channels are added up and may reach 3 in total, which
        // forgives rounding in blending but not a dimmed colour: off by one in each channel
        // passes, off by two in each gives 6 and fails.
        QVERIFY2(
            qAbs(seen.red() - green.red()) + qAbs(seen.green() - green.green()) + qAbs(seen.blue() - green.blue()) <= 3,
            qPrintable(seen.name()));
        if (windowWidth == 420)
            QVERIFY(save(window, u"notice-over-sheet"_s));
    }

    // On a short window the sheet's content scrolls: its last button can be reached.
    void longSheetScrollsToItsButton()
    {
        ManualScheduler clock;
        NoticeCenter notices(clock);
        auto engine = load(u"SheetScene.qml"_s, {{u"width"_s, 420}, {u"height"_s, 480}, {u"extraRows"_s, 8}}, &notices);
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(window->property("settled").toBool());
        auto *scroller = window->findChild<QQuickItem *>(u"sheetScroller"_s);
        auto *button = window->findChild<QQuickItem *>(u"sheetSubmit"_s);
        QVERIFY(scroller && button);
        // A precondition for the rest: if the content fitted, there would be nothing to scroll and
        // the button would be reachable anyway, so the test would prove nothing.
        QVERIFY(scroller->property("contentHeight").toDouble() > scroller->height());
        // The furthest a scroller can go is its content height less its own height: 700 of content
        // in a 400 high view ends at 300. Setting the position directly avoids depending on the
        // physics of a flick.
        scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - scroller->height());
        // The button's lower edge in the scroller's own coordinates, which already take the
        // scrolling into account. It must not lie below the view; half a pixel is allowed for
        // fractional layout.
        const QPointF bottom = button->mapToItem(scroller, QPointF(0, button->height()));
        QVERIFY2(bottom.y() <= scroller->height() + 0.5, qPrintable(QString::number(bottom.y())));
        // The other side of the check: the button's top must not have been pushed above the
        // window.
        QVERIFY(button->mapToScene(QPointF(0, 0)).y() >= 0);
        QVERIFY(save(window, u"long-sheet-420x480"_s));
    }

    void formShowsEachValidatorError()
    {
        auto engine = load(u"FormScene.qml"_s, {});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        auto *submit = window->findChild<QQuickItem *>(u"submit"_s);
        QVERIFY(submit);
        const QPointF centre = submit->mapToScene(QPointF(submit->width() / 2, submit->height() / 2));
        // The click is spelled out as move, press and a release 80 ms later, close to what a hand
        // does, so the button goes through its hover and pressed states.
        QTest::mouseMove(window, centre.toPoint());
        QTest::mousePress(window, Qt::LeftButton, {}, centre.toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre.toPoint(), 80);

        auto *form = window->property("form").value<SceneForm *>();
        QVERIFY(form);
        // Each field paired with the message it must show after the click, relying on the values
        // the scene fills in. The note expects an empty string, which proves that a valid field is
        // not marked along with the others.
        const QList<std::pair<FormField *, QString>> expected{{form->name(), u"required"_s},
                                                              {form->password(), u"Must be at least 8 characters"_s},
                                                              {form->newPassword(), u"Must not exceed 15 characters"_s},
                                                              {form->email(), u"Enter a valid email"_s},
                                                              {form->price(), u"Only numbers are allowed"_s},
                                                              {form->note(), QString()}};
        for (const auto &[field, error] : expected)
            QTRY_COMPARE(field->error(), error);
        // With errors present the form must not have been sent, so the counter still stands at
        // zero.
        QCOMPARE(form->property("sends").toInt(), 0);
        QCOMPARE(form->role()->text(), u"Employee"_s);
        QCOMPARE(form->type()->text(), u"Shop"_s);
        QVERIFY(save(window, u"form-errors"_s));
    }

    void aHiddenPasswordShowsNeitherItsTextNorItsLength()
    {
        auto engine = load(u"FormScene.qml"_s, {});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *form = window->property("form").value<SceneForm *>();
        QVERIFY(form);
        // There is no object name to go by, so the input is found by its properties: marked
        // secret, visible, and currently masking. Should several match, the last one found is
        // used.
        QQuickItem *hidden = nullptr;
        for (QQuickItem *item : window->findChildren<QQuickItem *>())
            if (item->property("secret").toBool() && item->isVisible() &&
                item->property("echoMode").toInt() == 2 /* TextInput.Password */)
                hidden = item;
        QVERIFY(hidden);
        const QRect area = hidden->mapRectToScene(QRectF(0, 0, hidden->width(), hidden->height())).toRect();
        // Sets the password, gives the scene 50 ms to redraw, then cuts the field's area out of a
        // grab. Comparing the cut-outs pixel by pixel reveals any difference in what the field
        // shows.
        const auto picture = [&](const QString &password) {
            form->password()->setText(password);
            QTest::qWait(50);
            return window->grabWindow().copy(area);
        };
        // Five characters against thirty-one: a mask with one dot per character would give
        // different pictures.
        const QImage shortOne = picture(u"abc12"_s);
        QCOMPARE(picture(u"a much longer password, 31 long"_s), shortOne);
        // The mask is drawn at all: an empty field looks otherwise.
        QVERIFY(picture(QString()) != shortOne);
    }

    void dialogAndRowActions()
    {
        auto engine = load(u"ControlsScene.qml"_s, {});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // The row is slid open by hand and its action clicked: the row takes every press on
        // its panes, so the action must still hear the click.
        auto *row = window->property("row").value<QQuickItem *>();
        QVERIFY(row);
        // The drag begins at four fifths of the row's width, leaving room to move left.
        const QPoint start = row->mapToScene(QPointF(row->width() * 0.8, row->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // Ten moves of 20 pixels, 16 ms apart, 200 in all. The drag is made in steps because a
        // single jump from press to release may not be taken as a drag.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, start - QPoint(step * 20, 0), 16);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(200, 0), 16);
        // A position of -1 means fully open towards the left. It is polled, as the row may still
        // be travelling when the button is let go.
        QTRY_COMPARE(window->property("rowPosition").toDouble(), -1.0);
        auto *action = window->property("deleteAction").value<QQuickItem *>();
        QVERIFY(action);
        const QPoint centre = action->mapToScene(QPointF(action->width() / 2, action->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre, 80);
        // A swiped row closes itself once its busy action has finished, not before.
        QTRY_VERIFY(action->property("busy").toBool());
        // Checked between seeing the action busy and letting it finish; this is the moment at
        // which a row that closed too early would be caught.
        QVERIFY(window->property("rowOpen").toBool());
        // The scene holds the action busy until this function is called, so the test, not a timer,
        // decides when the work ends.
        QMetaObject::invokeMethod(window, "release");
        QTRY_VERIFY(!action->property("busy").toBool());
        QTRY_VERIFY(!window->property("rowOpen").toBool());

        QObject *dialog = window->property("dialog").value<QObject *>();
        QMetaObject::invokeMethod(dialog, "open");
        // A popup is "opened" only after its enter transition has ended, whereas "visible" is true
        // from the start, so the picture shows the finished dialog.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(save(window, u"confirm-dialog"_s));
    }

    // A name cut for room shows whole on hover; one that fits shows no tooltip. A screen
    // reader gets the whole name either way.
    void elidedNameShowsWholeOnHover()
    {
        // Accessibility is normally switched on by an assistive tool. None is running in the test,
        // so it is activated by hand, before the scene is loaded.
        QAccessible::setActive(true);
        auto engine = load(u"ControlsScene.qml"_s, {});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const auto hover = [window](QQuickItem *label) {
            QTest::mouseMove(window, label->mapToScene(QPointF(label->width() / 2, label->height() / 2)).toPoint());
        };
        auto *cut = window->findChild<QQuickItem *>(u"cutName"_s);
        auto *whole = window->findChild<QQuickItem *>(u"wholeName"_s);
        QVERIFY(cut && whole);
        // Both cases are confirmed first: a change of font or width that made both names fit, or
        // cut both, would leave the hover checks below without meaning.
        QVERIFY(cut->property("truncated").toBool());
        QVERIFY(!whole->property("truncated").toBool());
        QObject *cutTip = cut->findChild<QObject *>(u"elidedTip"_s);
        QObject *wholeTip = whole->findChild<QObject *>(u"elidedTip"_s);
        QVERIFY(cutTip && wholeTip);

        // The fitting name, hovered, keeps its tip shut: the tip follows the truncation, not the hover alone.
        QObject *wholeHover = nullptr;
        for (QObject *child : whole->children()) {
            // The handler's C++ class is private to Qt Quick, so it is recognised by class name
            // instead of by a cast.
            if (child->inherits("QQuickHoverHandler"))
                wholeHover = child;
        }
        QVERIFY(wholeHover);
        hover(whole);
        // Waits until the hover has really registered. Without this the next check could pass
        // simply because the mouse event had not arrived yet.
        QTRY_VERIFY(wholeHover->property("hovered").toBool());
        QVERIFY(!wholeTip->property("visible").toBool());
        hover(cut);
        QTRY_VERIFY(cutTip->property("opened").toBool());
        QCOMPARE(cutTip->property("contentItem").value<QQuickItem *>()->property("text").toString(),
                 u"Main Storage of the north branch"_s);
        QVERIFY(save(window, u"elided-name-tooltip"_s));
        // Moves the pointer to the bottom right corner, away from both names, so the tip has to
        // close.
        QTest::mouseMove(window, QPoint(window->width() - 5, window->height() - 5));
        QTRY_VERIFY(!cutTip->property("visible").toBool());

        for (QQuickItem *label : {cut, whole}) {
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label);
            QVERIFY(read);
            // Compared with the label's full text property, not with what is drawn, so an elided
            // name must still be read out whole.
            QCOMPARE(read->text(QAccessible::Name), label->property("text").toString());
        }
    }

    // The date picker by keyboard alone: it opens on the field's day; arrows, PageUp/PageDown
    // and Enter take a day, a typed day/month/year is taken or refused, Escape takes nothing.
    void datePickerByKeyboard()
    {
        auto engine = load(u"DatePickerScene.qml"_s, {});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *field = window->property("field").value<QObject *>();
        QVERIFY(field);
        // Looked up anew at each call, because the days may not exist until the picker has been
        // opened.
        const auto picker = [window] { return window->findChild<QObject *>(u"pickerDays"_s); };
        // Waits for the focus and for the end of the opening before returning; keys sent earlier
        // could go to another item and be lost.
        const auto openPicker = [&] {
            QMetaObject::invokeMethod(field, "openPicker");
            QTRY_VERIFY(picker() && picker()->property("activeFocus").toBool());
            QTRY_VERIFY(field->property("picker").value<QObject *>()->property("opened").toBool());
        };
        const auto day = [field] { return field->property("day").toString(); };
        // Sends one key click per character. The conversion to Latin-1 suits the digits and
        // slashes used here.
        const auto type = [window](const QString &text) {
            for (const QChar character : text)
                QTest::keyClick(window, character.toLatin1());
        };

        // Tikimt 7, 2017 → a day on, a week on, a month on: Hidar 15.
        openPicker();
        // Fetched after the first opening, yet read again after the second, so the picker must
        // keep this object alive between openings.
        auto *cursor = window->findChild<QObject *>(u"pickerCursor"_s);
        QVERIFY(cursor);
        QCOMPARE(cursor->property("text").toString(), u"Thursday, October 7, 2017"_s);
        QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_PageDown);
        QCOMPARE(cursor->property("text").toString(), u"Sunday, November 15, 2017"_s);
        QTest::keyClick(window, Qt::Key_Return);
        // The field shows the Ethiopian date but holds the day in Gregorian ISO form. Tikimt 7 is
        // October 17, 2024; one day and one week on make it Tikimt 15, and a month of 30 days
        // later Hidar 15 falls on November 24.
        QTRY_COMPARE(day(), u"2024-11-24"_s);
        QCOMPARE(window->property("picks").toInt(), 1);
        QCOMPARE(field->property("text").toString(), u"Nov 15, 2017"_s);

        // A month back with PageUp, then Escape: nothing is taken.
        openPicker();
        QTest::keyClick(window, Qt::Key_PageUp);
        QCOMPARE(cursor->property("text").toString(), u"Friday, October 15, 2017"_s);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!qobject_cast<QQuickItem *>(picker())->isVisible());
        QCOMPARE(day(), u"2024-11-24"_s);
        // The count of picks is still one, which shows that Escape did not even take the same day
        // over again.
        QCOMPARE(window->property("picks").toInt(), 1);

        // Typing starts the entry; a day that does not exist is refused and the picker stays.
        openPicker();
        auto *entry = window->findChild<QObject *>(u"pickerEntry"_s);
        auto *refusal = window->findChild<QObject *>(u"pickerRefused"_s);
        QVERIFY(entry && refusal);
        // Months of this calendar have 30 days, the thirteenth just 5 or 6, so a day 31 does not
        // exist in any of them.
        type(u"31/1/2017"_s);
        QCOMPARE(entry->property("text").toString(), u"31/1/2017"_s);
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(!refusal->property("text").toString().isEmpty());
        QVERIFY(entry->property("activeFocus").toBool());
        QVERIFY(save(window, u"datepicker-refused-420"_s));
        // The refused text is cleared directly, which leaves the focus in the entry so that the
        // next keys land there.
        entry->setProperty("text", QString());
        type(u"6/13/2015"_s);
        // The refusal must go away as soon as typing resumes, before Enter is pressed.
        QVERIFY(refusal->property("text").toString().isEmpty());
        QTest::keyClick(window, Qt::Key_Return);
        // The sixth day of the thirteenth month exists only in leap years. 2015 is one (it leaves
        // 3 when divided by 4), and its last day is September 11, 2023, so this entry is taken.
        QTRY_COMPARE(day(), u"2023-09-11"_s);
        QCOMPARE(window->property("picks").toInt(), 2);
    }

    // By mouse alone: the date button opens the picker, the next-month button turns the page
    // and a click on a day takes it. The picker fits a 420 wide window.
    void datePickerByMouse_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addRow("light") << false;
        QTest::addRow("dark") << true;
    }

    void datePickerByMouse()
    {
        QFETCH(bool, dark);
        auto engine = load(u"DatePickerScene.qml"_s, {{u"dark"_s, dark}});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *field = window->property("field").value<QObject *>();
        // Finds a visible item by name and clicks its centre. The search runs at each click, since
        // the cells on show can change when the page turns.
        const auto click = [window](const QString &name) {
            auto *item = itemNamed(window, name);
            QVERIFY2(item && item->isVisible(), qPrintable(name));
            const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        };
        click(u"dateFieldButton"_s);
        QTRY_VERIFY(itemNamed(window, u"pickerDay_30"_s));
        auto *days = window->findChild<QQuickItem *>(u"pickerDays"_s);
        QTRY_VERIFY(field->property("picker").value<QObject *>()->property("opened").toBool());
        // Together with the check of the right edge below, this keeps the grid of days within the
        // window's width, with no column cut off.
        QVERIFY(days->mapToScene(QPointF(0, 0)).x() >= 0);
        const QPointF right = days->mapToScene(QPointF(days->width(), 0));
        QVERIFY2(right.x() <= window->width(), qPrintable(QString::number(right.x())));
        QVERIFY(save(window, dark ? u"datepicker-420-dark"_s : u"datepicker-420-light"_s));

        click(u"pickerNext"_s);
        auto *cursor = window->findChild<QObject *>(u"pickerCursor"_s);
        // Turning the page keeps the day of the month: the 7th of Tikimt becomes the 7th of Hidar,
        // a Saturday.
        QTRY_COMPARE(cursor->property("text").toString(), u"Saturday, November 7, 2017"_s);
        // The new page's cells are laid out at the next polish.
        QTest::qWait(100);
        click(u"pickerDay_2"_s);
        // Hidar 1, 2017 is November 10, 2024, so the second day is November 11.
        QTRY_COMPARE(field->property("day").toString(), u"2024-11-11"_s);
    }

    // The year picker: the years in a grid, Left and Right a year, Enter takes the same day in it.
    void datePickerChoosesAYear()
    {
        auto engine = load(u"DatePickerScene.qml"_s, {{u"yearOnly"_s, true}});
        QQuickWindow *window = windowOf(*engine);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *field = window->property("field").value<QObject *>();
        QCOMPARE(field->property("text").toString(), u"2017"_s);
        QMetaObject::invokeMethod(field, "openPicker");
        QTRY_VERIFY(itemNamed(window, u"pickerYear_2016"_s));
        QTRY_VERIFY(field->property("picker").value<QObject *>()->property("opened").toBool());
        QVERIFY(save(window, u"datepicker-year-420"_s));
        // A date typed as day, month and year makes no sense when choosing just a year, so the
        // entry is hidden in this mode.
        QVERIFY(!window->findChild<QQuickItem *>(u"pickerEntry"_s)->isVisible());
        QTest::keyClick(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Left);
        // This is the keypad's Enter; the keyboard test sends the main Return key, so between them
        // both are covered.
        QTest::keyClick(window, Qt::Key_Enter);
        QTRY_COMPARE(field->property("text").toString(), u"2015"_s);
        // Two years back from 2017 is 2015, with day and month kept: Tikimt 7, 2015 is October 17,
        // 2022.
        QCOMPARE(field->property("day").toString(), u"2022-10-17"_s);
    }
};

// Supplies main() and the application object, then runs the private slots as tests. The moc file
// is included afterwards because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestKitScreens)
#include "tst_kitscreens.moc"
