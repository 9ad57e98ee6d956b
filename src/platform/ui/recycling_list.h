#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"

namespace engine {

class ScrollRect;
class RectTransform;

// A scroll list of many entries that keeps only the rows in view (and one
// beyond each end) as objects. Rows come from named row templates (objects
// of the list's own template, kept hidden); a row that scrolls out of view
// goes back to its template's pool and is re-bound to another entry by the
// item provider as the view scrolls. Rows are stacked along the scroll
// view's axis (vertical: top down; horizontal: left to right) in the scroll
// view's content, which the list sizes to hold all entries.
class RecyclingList : public Component {
 public:
  // Gives the row object of entry `index` (usually from NewListItem, then
  // bound to the entry), or nothing for an entry without a row.
  using ItemProvider = std::function<Object*(RecyclingList& list, int index)>;

  std::vector<Ref<Object>> itemTemplates;
  float itemSpacing = 0;
  float padding = 0;

  JSON_FIELDS_BEGIN(RecyclingList)
  JSON_FIELD(itemTemplates)
  JSON_FIELD(itemSpacing)
  JSON_FIELD(padding)
  JSON_FIELDS_END

  // Starts the list with `count` entries at its start.
  void InitListView(int count, ItemProvider provider);
  // A row made from the template of that name: a pooled one when there is
  // one, else a new copy. Nothing and a log line for an unknown name.
  Object* NewListItem(const std::string& templateName);
  // Changes the number of entries, keeping the scroll position.
  void SetListItemCount(int count);
  // Binds every shown row again (the entries' data changed).
  void RefreshAllShownItem();
  // Scrolls so that entry `index` starts at the start of the view.
  void MovePanelToItemIndex(int index);
  // Brings the shown rows up to date with the scroll position now (also done
  // every frame and whenever the scroll view moves).
  void Refresh();

  Object* GetShownItemByIndex(int index) const;
  std::vector<int> shownIndices() const;
  int itemCount() const { return count_; }
  // Row objects made so far, shown or pooled.
  size_t rowObjectCount() const;

 protected:
  void Awake() override;
  void Update() override { Refresh(); }

 private:
  struct Row {
    Ref<Object> object;
    std::string templateName;
  };
  void OnScrolled(Vector2) { Refresh(); }
  void PrepareTemplates();
  ScrollRect* scroll() const;
  bool vertical() const;
  float SizeOf(int index) const;
  // Where each entry starts along the axis, and the total length.
  std::vector<float> Starts(float* total) const;
  float ScrollOffset() const;
  float ViewLength() const;
  void Release(int index);
  void Place();

  ItemProvider provider_;
  int count_ = 0;
  std::vector<float> sizes_;  // measured row lengths; negative: not yet measured
  float defaultSize_ = 100;
  std::map<int, Row> shown_;
  std::map<std::string, std::vector<Ref<Object>>> pool_;
  std::vector<Ref<Object>> made_;
  std::string pendingTemplate_;
  bool refreshing_ = false;
};

}  // namespace engine
