#pragma once
// Makes a run of file writes durable once, at its end, instead of once per file. While a
// DeferredSync is open, the files that WriteWholeFile and CommitTemporaryFile put in
// place skip their own sync (each is still written to a temporary file and renamed), and
// Finish syncs every file system they went to, once each. Opened inside another, it
// leaves the sync to the outer one.
#include <set>
#include <string>

namespace zuv {

class DeferredSync {
 public:
  DeferredSync();
  // Finishes when Finish was not called.
  ~DeferredSync();
  DeferredSync(const DeferredSync&) = delete;
  DeferredSync& operator=(const DeferredSync&) = delete;

  // Syncs what was written since the start (nothing for an inner one) and closes the
  // run; false, with the directory and the reason, when a sync failed.
  bool Finish(std::string* error = nullptr);

  // The directories written to and not yet synced.
  size_t PendingDirectories() const { return directories_.size(); }

  // For the file writers, with the file written: true when a run is open, which then
  // takes the target's directory for its sync at the end. The data is left to that one
  // sync: starting write-back per file costs a device request each.
  static bool Defer(const std::string& target);

  static bool IsRunOpen();
  // For the temporary-file opener, while a run is open: true when the run has already
  // cleared the stale leftovers of the target's directory. A run clears each directory
  // once, as a whole, rather than listing it again for every file it writes there; the
  // first call for a directory answers false and counts it as cleared.
  static bool DirectoryCleared(const std::string& target);

 private:
  DeferredSync* outer_ = nullptr;
  bool open_ = true;
  std::set<std::string> directories_;
  std::set<std::string> cleared_;
};

}  // namespace zuv
