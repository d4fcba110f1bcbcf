// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/calculator/calculator.h"
#include "client/calculator/calculatorlog.h"

#include "client/money/amountformat.h"
#include "client/net/noticesink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QVariantMap>

#include <muParser.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Keeps a typed sum and its running result, and maps keypad and keyboard input onto them.
// pressKeyboard translates a physical key through keypadKeyFor and hands it to press, which
// filters it, applies the length limit and passes it to run. There m_expression and m_result
// change together, with muParser doing the arithmetic. A failed evaluation leaves m_result alone,
// so a half-typed sum keeps showing the last value. Bindings refresh through changed, which press
// emits once the state is settled.
const QString Plain = u"######.##"_s;
const QString Grouped = u"###,###,###.##"_s;
} // namespace

Calculator::Calculator(NoticeSink &notices, ClipboardWriter clipboard, QObject *parent)
    : QObject(parent), m_notices(notices), m_clipboard(std::move(clipboard))
{
    if (!m_clipboard) {
        m_clipboard = [](const QString &text) {
            // The clipboard is looked up at each copy, not kept, and a null one makes the copy do
            // nothing.
            if (QClipboard *board = QGuiApplication::clipboard())
                board->setText(text);
        };
    }
}

// Also the list of what press accepts, apart from brackets. A key added here without its own
// branch in run is appended to the expression as text.
QStringList Calculator::keys()
{
    return {QString(), u"CP"_s, u"C"_s, u"D"_s, u"7"_s, u"8"_s, u"9"_s, u"÷"_s, u"4"_s, u"5"_s,
            u"6"_s,    u"×"_s,  u"1"_s, u"2"_s, u"3"_s, u"-"_s, u"0"_s, u"."_s, u"="_s, u"+"_s};
}

bool Calculator::isOperator(const QString &key)
{
    return key == u"÷"_s || key == u"×"_s || key == u"-"_s || key == u"+"_s || key == u"="_s;
}

QString Calculator::keyName(const QString &key)
{
    static const QHash<QString, const char *> names{
        {u"CP"_s, QT_TR_NOOP("Copy result")},  {u"C"_s, QT_TR_NOOP("Clear")},
        {u"D"_s, QT_TR_NOOP("Delete last")},   {u"÷"_s, QT_TR_NOOP("Divide")},
        {u"×"_s, QT_TR_NOOP("Multiply")},      {u"-"_s, QT_TR_NOOP("Subtract")},
        {u"+"_s, QT_TR_NOOP("Add")},           {u"="_s, QT_TR_NOOP("Equals")},
        {u"."_s, QT_TR_NOOP("Point")},         {u"("_s, QT_TR_NOOP("Open bracket")},
        {u")"_s, QT_TR_NOOP("Close bracket")},
    };
    // A key without an entry, such as a digit, yields a null pointer and is returned as its own
    // name.
    const char *name = names.value(key);
    return name ? QString::fromLatin1(name) : key;
}

bool Calculator::isBracket(const QString &key)
{
    return key == u"("_s || key == u")"_s;
}

bool Calculator::isDigit(const QString &key)
{
    // The size is tested first, since front() must not be called on an empty string. Only ASCII
    // digits count.
    return key.size() == 1 && key.front() >= u'0' && key.front() <= u'9';
}

QString Calculator::resultText() const
{
    return formatAmount(m_result, Grouped);
}

QVariantList Calculator::expressionParts() const
{
    QVariantList parts;
    for (const QChar character : m_expression) {
        const QString text(character);
        parts.append(QVariantMap{{u"text"_s, text}, {u"operator"_s, isOperator(text)}});
    }
    return parts;
}

std::optional<double> Calculator::evaluate(const QString &expression)
{
    QString text = expression;
    // muParser's built-in operators are the ASCII * and /, so "6÷2×3" is evaluated as "6/2*3".
    text.replace(u'×', u'*').replace(u'÷', u'/');
    try {
        mu::Parser parser;
        parser.SetExpr(text.toStdString());
        const double value = parser.Eval();
        if (!std::isfinite(value)) {
            qCDebug(lcCalculator) << "no finite value:" << text;
            return std::nullopt;
        }
        return value;
    } catch (const mu::Parser::exception_type &error) {
        qCDebug(lcCalculator) << "cannot evaluate" << text << ':' << QString::fromStdString(error.GetMsg());
    } catch (const std::exception &error) {
        qCDebug(lcCalculator) << "cannot evaluate" << text << ':' << error.what();
    }
    return std::nullopt;
}

void Calculator::press(const QString &key)
{
    if (key.isEmpty() || !(keys().contains(key) || isBracket(key)))
        return;
    QString written = formatAmount(m_result, Plain);
    written.remove(u',');
    // A result of 13 characters still takes keys; at 14, digits and operators, "=" included, are
    // refused with a notice. D, C and CP still work, so the user can get out.
    if (written.size() > MaxResultLength && (isOperator(key) || isDigit(key))) {
        m_notices.showNotice(tr(LimitSource), ToastTypes::info);
        return;
    }
    // A second operator replaces the first: "5+" then "×" gives "5×". The result is unchanged, as
    // neither text is a complete sum. "=" is exempt because it acts on the result and is not
    // appended.
    if (!m_expression.isEmpty() && isOperator(m_expression.right(1)) && isOperator(key) && key != u"="_s) {
        m_expression.chop(1);
        m_expression += key;
        Q_EMIT changed();
        return;
    }
    run(key);
    m_notices.hapticPulses(1); // runs on by itself; the desktop has no motor to wait for
    Q_EMIT changed();
}

void Calculator::run(const QString &key)
{
    if (key == u"D"_s) {
        if (m_expression.isEmpty())
            return;
        m_expression.chop(1);
        // Empty text cannot be evaluated and would leave the old result standing, so zero is set
        // by hand.
        if (m_expression.isEmpty())
            m_result = 0;
        else
            evaluateExpression();
    } else if (key == u"C"_s) {
        m_result = 0;
        m_expression.clear();
    } else if (key == u"="_s) {
        // The result becomes the start of the next sum. After "2+3" and "=", the expression holds
        // the five and the result is 0, until a further digit has it evaluated again.
        m_expression = formatAmount(m_result, Plain);
        m_result = 0;
    } else if (key == u"CP"_s) {
        copyResult();
    } else {
        m_expression += key;
        // Right after an operator the sum is incomplete, so evaluation waits for the next key.
        if (!isOperator(key))
            evaluateExpression();
    }
}

void Calculator::evaluateExpression()
{
    if (const auto value = evaluate(m_expression))
        m_result = *value;
}

void Calculator::copyResult()
{
    double value = m_result;
    // After "=" the value sits in the expression and m_result is 0, so the expression is read as a
    // number. A sum that really comes to zero, such as "5-5", is not a plain number and copies as
    // 0.
    if (value == 0) {
        bool ok = false;
        const double typed = m_expression.toDouble(&ok);
        value = ok && std::isfinite(typed) ? typed : 0;
    }
    m_clipboard(formatAmount(value, Grouped));
}

std::optional<QString> Calculator::keypadKeyFor(int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    // Must precede the modifier test below, which turns away other Ctrl combinations.
    if ((modifiers & Qt::ControlModifier) && key == Qt::Key_C)
        return u"CP"_s;
    // Shift is let through, since many layouts need it to type +, * or brackets.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    // These keys are matched by code because their text is a control character or empty, not a
    // printable sign.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u"="_s;
    case Qt::Key_Backspace:
        return u"D"_s;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return u"C"_s;
    default:
        break;
    }
    if (text.size() != 1)
        return std::nullopt;
    if (isDigit(text) || text == u"+"_s || text == u"-"_s || text == u"="_s || text == u"."_s)
        return text;
    if (text == u","_s)
        return u"."_s;
    // Brackets have no key on the pad, yet one typed is kept: dropping it would change the sum.
    if (isBracket(text))
        return text;
    if (text == u"*"_s || text == u"×"_s || text == u"x"_s || text == u"X"_s)
        return u"×"_s;
    if (text == u"/"_s || text == u"÷"_s)
        return u"÷"_s;
    return std::nullopt;
}

bool Calculator::pressKeyboard(int key, const QString &text, int modifiers)
{
    const auto keypadKey = keypadKeyFor(key, text, Qt::KeyboardModifiers(modifiers));
    if (!keypadKey)
        return false;
    press(*keypadKey);
    // True means the key was understood, even if press then refused it at the length limit.
    return true;
}
