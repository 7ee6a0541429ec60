#pragma once
// The objectbase behind the model context a model object answers to, for a caller that
// only hands it on (to a list filler, a query link), and its stored settings for one that
// only reads them: neither needs to see the whole front. A caller that holds an
// objectbase but uses only some of its parts takes them here and includes their headers.
#include <functional>

namespace zuv {

class DocumentState;
struct LayoutOptions;
class ModelContext;
class ModelStore;
class Objectbase;
class ObjectbaseModes;
class RelationHost;
class RelationLists;
class WindowRegistry;
struct StoredSettings;

// Null without a context, or for a context that is not an objectbase.
Objectbase* ObjectbaseOfContext(ModelContext* context);
const StoredSettings* StoredSettingsOf(ModelContext* context);
// The objectbase's parts (see objectbase.h). ContextOf: the objectbase as the model sees it
// (its lookups, its services), for a caller that holds the objectbase to hand it on.
ModelContext& ContextOf(Objectbase& ob);
// Null for null (ServicesOf and UpperLayersOf then answer those in use).
ModelContext* ContextOf(Objectbase* ob);
const ModelContext* ContextOf(const Objectbase* ob);
StoredSettings& SettingsOf(Objectbase& ob);
const StoredSettings& SettingsOf(const Objectbase& ob);
DocumentState& DocumentOf(Objectbase& ob);
const DocumentState& DocumentOf(const Objectbase& ob);
ObjectbaseModes& ModesOf(Objectbase& ob);
const ObjectbaseModes& ModesOf(const Objectbase& ob);
LayoutOptions& LayoutOptionsOf(Objectbase& ob);
const LayoutOptions& LayoutOptionsOf(const Objectbase& ob);
ModelStore& ModelStoreOf(Objectbase& ob);
const ModelStore& ModelStoreOf(const Objectbase& ob);
RelationLists& RelationListsOf(Objectbase& ob);
// What the relation lists ask of it: the windows' redraw, the inheritance checks.
RelationHost& RelationHostOf(Objectbase& ob);
WindowRegistry& WindowRegistryOf(Objectbase& ob);
const WindowRegistry& WindowRegistryOf(const Objectbase& ob);
// A change the user made to the settings: applied, and the objectbase marked modified.
void UpdateSettingsOf(Objectbase& ob, const std::function<void(StoredSettings&)>& change);

}  // namespace zuv
