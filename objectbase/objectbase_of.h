#pragma once
// The objectbase behind the model context a model object answers to, for a caller that
// only hands it on (to a list filler, a query link), and its stored settings for one that
// only reads them: neither needs to see the whole front.
namespace zuv {

class ModelContext;
class ModelStore;
class Objectbase;
struct StoredSettings;

// Null without a context, or for a context that is not an objectbase.
Objectbase* ObjectbaseOfContext(ModelContext* context);
const StoredSettings* StoredSettingsOf(ModelContext* context);
// The objectbase as the model sees it (its lookups, its services), for a caller that holds
// the objectbase to hand it on.
ModelContext& ModelContextOf(Objectbase& objectbase);
// Its model store, for a caller that fills a list from it.
ModelStore& ModelStoreOf(Objectbase& objectbase);

}  // namespace zuv
