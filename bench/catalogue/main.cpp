// SPDX-License-Identifier: GPL-3.0-or-later
// The "Items" page with a catalogue of 100,000 items, as the cache and the server hand it
// over. Measures, as the best of several rounds of this thread's CPU time:
// - a search keystroke: ItemsModel::setSearch, i.e. the case-insensitive prefix filter of
//   the full list and the model reset a list view reacts to, for a word typed letter by
//   letter, then erased;
// - building the page's list from the cache: parsing the cached JSON (the cache does this on
//   its worker), reading it into records, and handing them to the page (lower-case names and
//   the reset).
// Pass "search" or "build" to run one part alone under a profiler.
#include "client/model/item.h"
#include "client/stock/itemservice.h"
#include "client/stock/itemsmodel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int items = 100'000;
constexpr int rounds = 7;

const QStringList Words{u"Sugar"_s,         u"Rice"_s,         u"Teff flour"_s,   u"Wheat flour"_s, u"Pasta"_s,
                        u"Macaroni"_s,      u"Cooking oil"_s,  u"Salt"_s,         u"Lentils"_s,     u"Chickpeas"_s,
                        u"Coffee"_s,        u"Tea leaves"_s,   u"Milk powder"_s,  u"Biscuits"_s,    u"Soft drink"_s,
                        u"Bottled water"_s, u"Juice"_s,        u"Tomato paste"_s, u"Sardines"_s,    u"Tuna"_s,
                        u"Eggs"_s,          u"Butter"_s,       u"Honey"_s,        u"Berbere"_s,     u"Shiro"_s,
                        u"Soap"_s,          u"Detergent"_s,    u"Toothpaste"_s,   u"Shampoo"_s,     u"Lotion"_s,
                        u"Matches"_s,       u"Candles"_s,      u"Batteries"_s,    u"Light bulb"_s,  u"Charcoal"_s,
                        u"Kerosene"_s,      u"Exercise book"_s};

QByteArray catalogueText()
{
    QRandomGenerator random(20240101);
    QJsonArray array;
    for (int i = 0; i < items; ++i) {
        const QString name = Words.at(random.bounded(int(Words.size()))) + u' ' +
                             QString::number(random.bounded(1, 1000)) + u"g #"_s + QString::number(i);
        array.append(QJsonObject{{u"id"_s, i + 1},
                                 {u"name"_s, name},
                                 {u"description"_s, i % 10 == 0 ? QJsonValue(u"A **fine** thing"_s) : QJsonValue()},
                                 {u"minRestock"_s, i % 20},
                                 {u"createdAt"_s, u"2024-01-04T05:00:00.000"_s},
                                 {u"updatedAt"_s, u"2024-01-04T05:00:00.000"_s},
                                 {u"is_active"_s, true},
                                 {u"orgId"_s, 1}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double milliseconds(const std::function<void()> &work)
{
    const double start = cpuMilliseconds();
    work();
    return cpuMilliseconds() - start;
}

struct Keystroke
{
    QString text;
    double best = 1e300;
    int shown = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray text = catalogueText();
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();

    // Building the list: each step alone, best of the rounds.
    double parse = 1e300, read = 1e300, show = 1e300;
    for (int round = 0; round < (only == "search" ? 1 : rounds); ++round) {
        QJsonDocument document;
        parse = std::min(parse, milliseconds([&] { document = QJsonDocument::fromJson(text); }));
        const QJsonValue cached = document.array();
        std::optional<QList<Item>> list;
        read = std::min(read, milliseconds([&] { list = ItemService::readList(cached); }));
        ItemsModel model;
        show = std::min(show, milliseconds([&] { model.showAll(std::move(*list)); }));
    }
    if (only == "build")
        return 0;

    ItemsModel model;
    model.showAll(*ItemService::readList(QJsonDocument::fromJson(text).array()));
    // "Sugar" typed letter by letter, then erased; the empty box shows all 100,000 again.
    QList<Keystroke> strokes;
    for (const QString &typed :
         {u"s"_s, u"su"_s, u"sug"_s, u"suga"_s, u"sugar"_s, u"suga"_s, u"sug"_s, u"su"_s, u"s"_s, QString()})
        strokes.append({typed});
    for (int round = 0; round < rounds; ++round) {
        for (Keystroke &stroke : strokes) {
            stroke.best = std::min(stroke.best, milliseconds([&] { model.setSearch(stroke.text); }));
            stroke.shown = model.count();
        }
    }

    std::printf("catalogue: %d items, %.1f MiB of JSON text\n", items, text.size() / 1048576.0);
    std::printf("build the page's list from the cache\n");
    std::printf("  parse the cached text (cache worker)   %8.1f ms\n", parse);
    std::printf("  read into records (UI thread)          %8.1f ms\n", read);
    std::printf("  hand to the page (UI thread)           %8.1f ms\n", show);
    std::printf("search keystroke (filter + model reset), goal 16 ms\n");
    for (const Keystroke &stroke : std::as_const(strokes))
        std::printf("  %-8s -> %6d shown            %8.2f ms\n",
                    stroke.text.isEmpty() ? "(empty)" : qPrintable(u'"' + stroke.text + u'"'), stroke.shown,
                    stroke.best);
    return 0;
}
