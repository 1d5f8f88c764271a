#include "core/scan/search.h"

#include <optional>
#include <unordered_set>
#include <vector>

#include "core/platform/dir_reader.h"
#include "core/platform/system.h"
#include "core/scan/folder_read_ahead.h"
#include "core/scan/folder_tests.h"
#include "core/scan/match_spec.h"
#include "core/scan/yield_clock.h"

namespace tarnwick {
namespace {

using platform::DirEntry;
using platform::DirReader;
using platform::EntryKind;

struct YieldToSink {
  SearchSink* sink;
  void operator()() const { sink->Yield(); }
};

// Folders this deep and deeper are read into memory when opened and their handle is given back,
// so that the walk never holds more than about this many folders open, however deep the tree.
constexpr size_t kMaxOpenFolders = 128;

// The walk keeps its own stack of open folders instead of recursing, so the depth of the tree
// is limited only by what the OS can open.
class Walker {
 public:
  Walker(SearchParams& params, SearchSink& sink, const std::atomic<bool>& running,
         const WalkOptions& options)
      : params_(params),
        sink_(sink),
        running_(running),
        matcher_(params.Pattern),
        clock_(YieldToSink{&sink}),
        options_(options) {}

  void Run(const std::string& root) {
    if (excluded(LastFolderName(root)))
      return;
    if (options_.readAhead && params_.Recurse)
      ahead_.emplace();
    std::error_code error;
    push(DirReader::Open(root, error), root, error);
    while (!stack_.empty())
      step();
  }

 private:
  // Whether a sub-folder of this name is descended into (announced, then entered unless
  // excluded): not "." names, and only when recursing.
  bool descends(std::string_view name) const {
    return params_.Recurse && !name.empty() && name.front() != '.';
  }

  bool excluded(std::string_view name) const {
    return (params_.IgnoreTemp && IsTempFolderName(name)) ||
           (params_.IgnoreSys && IsSystemFolderName(name));
  }

  // Takes an opened folder onto the stack; false when it is not to be walked.
  bool push(DirReader reader, const std::string& path, const std::error_code& error) {
    clock_.Check();
    if (!reader) {
      sink_.OnUnreadable(path, error.message());
      return false;
    }
    const platform::FolderId id = reader.Id();
    if (id.known && !entered_.insert(id).second)
      return false;
    if (ahead_) {
      // The sub-folders `step` will enter, decided as it decides.
      ahead_->Enter(reader.FoldersAhead(
          [this](std::string_view name) { return descends(name) && !excluded(name); }));
    } else if (stack_.size() >= kMaxOpenFolders) {
      reader.Detach();
    }
    stack_.push_back(std::move(reader));
    return true;
  }

  // Leaves the folder on top; its parent then counts the folder's own entry.
  void pop() {
    stack_.pop_back();
    if (ahead_)
      ahead_->Leave();
    if (!stack_.empty())
      ++params_.ScannedCount;
  }

  void step() {
    DirReader& folder = stack_.back();
    if (!running_.load(std::memory_order_relaxed))
      return pop();
    DirEntry entry;
    if (!folder.Next(entry)) {
      if (folder.Error())
        sink_.OnUnreadable(folder.Path(), folder.Error().message());
      return pop();
    }
    clock_.Entry();
    bool matches = false;
    bool matchTested = false;
    if (entry.kind == EntryKind::kUnknown) {
      // Find out what a link or an entry of unknown kind is only when it matters: a folder to
      // enter, or a file that matches.
      matches = matcher_.Matches(entry.name);
      matchTested = true;
      if ((matches || descends(entry.name)) && !folder.Resolve(entry)) {
        entry.kind = EntryKind::kOther;
      }
    }
    if (entry.kind == EntryKind::kFolder) {
      if (descends(entry.name) && enter(folder, entry.name))
        return;
    } else if (entry.kind == EntryKind::kFile &&
               (matchTested ? matches : matcher_.Matches(entry.name))) {
      report(folder, entry);
    }
    ++params_.ScannedCount;
  }

  // Enters the sub-folder `name` of `parent`; false when it is not entered (excluded, unreadable,
  // entered before), in which case its entry is counted now.
  bool enter(const DirReader& parent, std::string_view name) {
    std::string path = parent.Path();
    path.append(name);
    sink_.OnEnterFolder(path);
    path += platform::kPathSeparator;
    if (excluded(name))
      return false;
    std::error_code error;
    std::optional<DirReader> child;
    if (ahead_)
      child = ahead_->Take(path, error);
    if (!child)
      child = parent.OpenChild(name, error);
    return push(std::move(*child), path, error);
  }

  void report(const DirReader& folder, DirEntry& entry) {
    if (!entry.sizeKnown) {
      const bool resolved = folder.Resolve(entry);
      clock_.Check();
      // Gone since it was listed, or a link that leads nowhere: nothing to list.
      if (!resolved || entry.kind != EntryKind::kFile)
        return;
    }
    ++params_.MatchCount;
    params_.TotalBytes += entry.size;
    sink_.OnMatch(std::string(entry.name), folder.Path(), entry.size);
    clock_.Check();
  }

  SearchParams& params_;
  SearchSink& sink_;
  const std::atomic<bool>& running_;
  const PatternMatcher matcher_;
  YieldClock<YieldToSink> clock_;
  const WalkOptions options_;
  std::vector<DirReader> stack_;
  std::unordered_set<platform::FolderId, platform::FolderIdHash> entered_;
  // Declared last: destroyed first, before the readers it may still be reading into are.
  std::optional<FolderReadAhead> ahead_;
};

}  // namespace

void SearchFolder(SearchParams& params, const std::string& folder, SearchSink& sink,
                  const std::atomic<bool>& running, const WalkOptions& options) {
  Walker(params, sink, running, options).Run(folder);
}

void SearchFolder(SearchParams& params, const std::string& folder, SearchSink& sink,
                  const std::atomic<bool>& running) {
  SearchFolder(params, folder, sink, running, WalkOptions{});
}

void SearchFolder(SearchParams& params, const std::string& folder, SearchSink& sink) {
  SearchFolder(params, folder, sink, gScanning);
}

}  // namespace tarnwick
