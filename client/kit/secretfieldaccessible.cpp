// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/secretfieldaccessible.h"

#include <QQuickItem>
#include <QQuickWindow>

// Describes a secret text field to assistive technology without handing over its content.
// `install()` registers a factory with Qt, which then asks it for an interface when one is needed;
// the factory answers for objects that pass `isSecretField()` and returns null for others, leaving
// them to other factories. The answers about the item are read from it at the time of the call,
// through `field()`, which gives null once the item is destroyed.
SecretFieldAccessible::SecretFieldAccessible(QQuickItem *field) : QAccessibleObject(field)
{
}

namespace {

QAccessibleInterface *secretFieldFactory(const QString &, QObject *object)
{
    if (!SecretFieldAccessible::isSecretField(object))
        return nullptr;
    return new SecretFieldAccessible(static_cast<QQuickItem *>(object));
}

} // namespace

void SecretFieldAccessible::install()
{
    static bool installed = false;
    // A repeated call must not register the factory a second time.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&secretFieldFactory);
}

bool SecretFieldAccessible::isSecretField(QObject *object)
{
    // Checked by class name because the type belongs to Qt Quick's private API. A field without a
    // `secret` property yields an invalid variant, which reads as false.
    return object && object->inherits("QQuickTextInput") && object->property("secret").toBool();
}

QQuickItem *SecretFieldAccessible::field() const
{
    return static_cast<QQuickItem *>(object());
}

QWindow *SecretFieldAccessible::window() const
{
    return field() ? field()->window() : nullptr;
}

QAccessibleInterface *SecretFieldAccessible::parent() const
{
    QQuickItem *item = field();
    if (!item)
        return nullptr;
    // The nearest ancestor that assistive technology sees, else the window.
    for (QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
        if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(above))
            return found;
    }
    return item->window() ? QAccessible::queryAccessibleInterface(item->window()) : nullptr;
}

QAccessibleInterface *SecretFieldAccessible::child(int) const
{
    return nullptr;
}

int SecretFieldAccessible::childCount() const
{
    return 0;
}

int SecretFieldAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString SecretFieldAccessible::text(QAccessible::Text kind) const
{
    // Only the name is answered. A request for the value, like one for any other kind, gets an
    // empty string.
    if (kind == QAccessible::Name && field())
        return field()->property("placeholderText").toString();
    return {};
}

QAccessible::Role SecretFieldAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State SecretFieldAccessible::state() const
{
    QAccessible::State state;
    state.passwordEdit = true;
    state.editable = true;
    state.focusable = true;
    QQuickItem *item = field();
    if (!item) {
        // With the item gone, the state says so, and nothing below may touch it.
        state.invalid = true;
        return state;
    }
    state.focused = item->hasActiveFocus();
    state.invisible = !item->isVisible();
    state.disabled = !item->isEnabled();
    return state;
}

QRect SecretFieldAccessible::rect() const
{
    QQuickItem *item = field();
    if (!item || !item->window())
        return {};
    // The item's rectangle starts at its own origin, so it goes through scene coordinates before
    // the window can place it on the screen.
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRect(item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}
