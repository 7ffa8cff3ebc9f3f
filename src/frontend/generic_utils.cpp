/*
 * Finds items of the Qt Quick scene by object name, makes new ones from templates, and ties
 * callbacks to their signals. Plain lookups report a miss as null, while a template or signal that
 * is absent throws through ThrowMissingObject. A callback is tied to the object it was set on and
 * goes with it.
 */
#include "frontend/generic_utils.h"

#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <algorithm>
#include <stdexcept>

#include "frontend/pointer_area.h"

namespace vokuna::GenericUtils {

// Searches depth first, so a match deep under an earlier child wins over a later direct child.
QQuickItem* FindChildByName(QQuickItem& object, const QString& name) {
  if (object.objectName() == name) return &object;
  for (QQuickItem* child : object.childItems()) {
    if (QQuickItem* found = FindChildByName(*child, name)) return found;
  }
  return nullptr;
}

QQuickItem* Get(QQuickItem& scene, const QString& path) {
  QQuickItem* object = &scene;
  for (const QString& name : path.split('.')) {
    const QList<QQuickItem*> children = object->childItems();
    const auto found =
        std::find_if(children.begin(), children.end(), [&](QQuickItem* child) { return child->objectName() == name; });
    if (found == children.end()) return nullptr;
    object = *found;
  }
  return object;
}

void ThrowMissingObject(const QString& name) { throw std::logic_error("The scene lacks " + name.toStdString()); }

QQuickItem& Instantiate(QQuickItem& owner, const char* template_property, QQuickItem& parent) {
  auto* component = owner.property(template_property).value<QQmlComponent*>();
  // Between beginCreate and completeCreate the item exists but is not finished, so it already has
  // its parents when its bindings and completion handlers run. A property that holds no component
  // ends in the same throw as a failed creation.
  auto* item = qobject_cast<QQuickItem*>(component ? component->beginCreate(component->creationContext()) : nullptr);
  if (!item) ThrowMissingObject(template_property);
  // The first parent owns the item and destroys it; the second places it in the visual tree, which
  // the lookups by name walk.
  item->setParent(&parent);
  item->setParentItem(&parent);
  component->completeCreate();
  return *item;
}

void SetListenerOnClick(QQuickItem& object, const QString& name, std::function<void()> callback) {
  QObject::connect(&Require<PointerArea>(object, name), &PointerArea::Clicked, &object, std::move(callback));
}

void SetListener(QQuickItem& object, const char* signal, std::function<void()> callback) {
  const auto method = [](const QObject& owner, const char* name) {
    return owner.metaObject()->method(owner.metaObject()->indexOfMethod(name));
  };
  const auto* listener = new SignalListener(object, std::move(callback));
  // An unknown signal has index -1, which yields an invalid method, and the connection fails.
  if (!QObject::connect(&object, method(object, signal), listener, method(*listener, "Call()"))) {
    ThrowMissingObject(signal);
  }
}

}  // namespace vokuna::GenericUtils
