#pragma once

#include <QQuickItem>
#include <QString>
#include <functional>

// How the front end's logic reaches the objects of the scene, which hold only the look. It finds them by name.
namespace vokuna::GenericUtils {

// The first object of that name at or below the given one, hidden or not. Null when there is none.
QQuickItem* FindChildByName(QQuickItem& object, const QString& name);

// Every object of that type at or below the given one, hidden or not.
template <typename Item>
QList<Item*> FindChildren(QQuickItem& object) {
  QList<Item*> found;
  if (Item* item = qobject_cast<Item*>(&object)) found << item;
  for (QQuickItem* child : object.childItems()) found << FindChildren<Item>(*child);
  return found;
}

// Follows a dotted path of direct children, such as "Options.MenuPad.Menu1". Null when a step fails.
QQuickItem* Get(QQuickItem& scene, const QString& path);

[[noreturn]] void ThrowMissingObject(const QString& name);

// For an object without which the scene is broken.
template <typename Item = QQuickItem>
Item& Require(QQuickItem& object, const QString& name) {
  Item* found = qobject_cast<Item*>(FindChildByName(object, name));
  if (!found) ThrowMissingObject(name);
  return *found;
}

// Makes a child of `parent` from the template that a property of `owner` holds.
QQuickItem& Instantiate(QQuickItem& owner, const char* template_property, QQuickItem& parent);

// Whether the object itself is switched on, whatever the objects above it are.
inline bool IsShown(const QQuickItem& object) { return object.property("shown").toBool(); }
inline void SetShown(QQuickItem& object, bool shown) { object.setProperty("shown", shown); }

inline void SetText(QQuickItem& object, const QString& text) { object.setProperty("text", text); }

// Calls back whenever the object of that name is tapped.
void SetListenerOnClick(QQuickItem& object, const QString& name, std::function<void()> callback);

// Calls back whenever the object sends a signal, named as in "accepted()".
void SetListener(QQuickItem& object, const char* signal, std::function<void()> callback);

// The signals of the toolkit's own items can be connected only by name, and only to a slot.
class SignalListener : public QObject {
  Q_OBJECT

 public:
  SignalListener(QObject& parent, std::function<void()> callback) : QObject(&parent), callback_(std::move(callback)) {}

 public slots:
  void Call() { callback_(); }

 private:
  std::function<void()> callback_;
};

}  // namespace vokuna::GenericUtils
