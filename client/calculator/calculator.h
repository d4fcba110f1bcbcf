// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class NoticeSink;

/// The pocket calculator: the typed expression, its running result and what each key
/// does to them. It lives as long as the application, so leaving the page and coming back
/// shows the same sum. The arithmetic is muParser's; a text it cannot evaluate leaves the
/// result as it was. UI thread only.
class Calculator : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString expression READ expression NOTIFY changed)
    Q_PROPERTY(double result READ result NOTIFY changed)
    /// The result as the display writes it, grouped by thousands.
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    /// The expression one character at a time: a list of { text, operator }.
    Q_PROPERTY(QVariantList expressionParts READ expressionParts NOTIFY changed)
    /// The keypad, row by row, four to a row; the empty key does nothing.
    Q_PROPERTY(QStringList keys READ keys CONSTANT)

public:
    /// Puts a text on the system clipboard.
    using ClipboardWriter = std::function<void(const QString &)>;

    static constexpr const char *LimitSource = QT_TR_NOOP("Limit Exceding");
    static inline const QString LimitNotice = QString::fromLatin1(LimitSource);
    /// Results written with more characters than this refuse further digits and operators.
    static constexpr int MaxResultLength = 13;

    /// Without a writer the calculator copies to the application's clipboard.
    explicit Calculator(NoticeSink &notices, ClipboardWriter clipboard = {}, QObject *parent = nullptr);

    QString expression() const { return m_expression; }
    double result() const { return m_result; }
    QString resultText() const;
    QVariantList expressionParts() const;
    static QStringList keys();

    /// One keypad key: "0"–"9", ".", "÷", "×", "-", "+", "=", "D", "C", "CP"; or a bracket,
    /// "(" or ")", which only the keyboard types.
    Q_INVOKABLE void press(const QString &key);
    /// A key of the physical keyboard as a desktop calculator reads it: digits, + - * /, brackets,
    /// point or comma, Enter or = for "=", Backspace for "D", Escape or Delete for "C", Ctrl+C for
    /// "CP". True when the key meant something here.
    Q_INVOKABLE bool pressKeyboard(int key, const QString &text, int modifiers = 0);
    /// The keypad key a keyboard key stands for, or nothing.
    static std::optional<QString> keypadKeyFor(int key, const QString &text, Qt::KeyboardModifiers modifiers);

    Q_INVOKABLE static bool isOperator(const QString &key);
    /// What a keypad key does, in words, for the screen reader: in English, marked in the
    /// "Calculator" context, so the page translates it where it binds it and follows the language.
    Q_INVOKABLE static QString keyName(const QString &key);
    static bool isDigit(const QString &key);
    static bool isBracket(const QString &key);
    /// The expression with the keypad's × and ÷, evaluated as a real number; nothing when
    /// it cannot be parsed or comes out infinite or undefined.
    static std::optional<double> evaluate(const QString &expression);

Q_SIGNALS:
    void changed();

private:
    void run(const QString &key);
    void evaluateExpression();
    void copyResult();

    NoticeSink &m_notices;
    ClipboardWriter m_clipboard;
    QString m_expression;
    double m_result = 0;
};
