/*
 * Describes the host's fixed-width records as ordered tables of member and column width. A field
 * starts where the widths before it end, so changing an order or a width moves every later field
 * and must match what the host sends. Each table is built on the first call and returned by
 * reference from then on. The general options are shared by two records through appendOptions.
 */
#include "sheilta_records.h"

namespace veltra {

// The column number sits in columns 133-136, and the formula ends the record at column 469.
const std::vector<SheiltaField<sheilta_sade_rec>>& sheilta_sade_rec::layout() {
    using R = sheilta_sade_rec;
    static const std::vector<SheiltaField<R>> fields{
        {&R::teur, 50},       {&R::width, 4},      {&R::type, 5},         {&R::format, 30},
        {&R::table, 10},      {&R::field, 20},     {&R::func, 10},        {&R::displayed, 1},
        {&R::alias, 2},       {&R::col_num, 4, true}, {&R::operation, 10}, {&R::middle_sum, 1},
        {&R::grouping, 1},    {&R::fore_color, 20}, {&R::cell_color, 20}, {&R::bold, 1},
        {&R::underline, 1},   {&R::italic, 1},     {&R::calc_type, 20},   {&R::space_lines, 2},
        {&R::show_zero, 1},   {&R::formula, 255}};
    return fields;
}

// The four criteria lines fill columns 36-435, ahead of the alias and the column number.
const std::vector<SheiltaField<sheilta_where_rec>>& sheilta_where_rec::layout() {
    using R = sheilta_where_rec;
    static const std::vector<SheiltaField<R>> fields{{&R::table, 10}, {&R::field, 20},  {&R::type, 5},
                                                     {&R::line1, 100}, {&R::line2, 100}, {&R::line3, 100},
                                                     {&R::line4, 100}, {&R::alias, 2},   {&R::col_num, 4, true}};
    return fields;
}

const std::vector<SheiltaField<sheilta_miyun_rec>>& sheilta_miyun_rec::layout() {
    using R = sheilta_miyun_rec;
    static const std::vector<SheiltaField<R>> fields{
        {&R::table, 10}, {&R::field, 20}, {&R::order, 10}, {&R::alias, 2}, {&R::col_num, 4, true}};
    return fields;
}

// The column place comes before the row place here, the reverse of the order in which
// sh_add_parms_sadot passes them on.
const std::vector<SheiltaField<sheilta_parm_rec>>& sheilta_parm_rec::layout() {
    using R = sheilta_parm_rec;
    static const std::vector<SheiltaField<R>> fields{
        {&R::teur, 20},          {&R::type, 5},          {&R::format, 511},       {&R::length, 4},
        {&R::row_flag, 2},       {&R::default_value, 50}, {&R::lookup, 1},        {&R::lookup_kind, 10},
        {&R::lookup_table, 20},  {&R::lookup_field, 18}, {&R::lookup_condition, 100}, {&R::row_num, 4, true},
        {&R::col_place, 1},      {&R::row_place, 1}};
    return fields;
}

namespace {

// These twelve fields take 94 columns in all (1+1+20+10+2+10+4+1+1+20+4+20).
// sh_add_operation_details tests just the first 94 columns for blanks, so a changed width here
// must be followed there.
template <class R>
void appendOptions(std::vector<SheiltaField<R>>& fields) {
    fields.insert(fields.end(), {{&R::main_head, 1},
                                 {&R::total_sum, 1},
                                 {&R::fore_color, 20},
                                 {&R::middle_sum, 10},
                                 {&R::line_space, 2},
                                 {&R::view_or_print, 10},
                                 {&R::num_copys, 4},
                                 {&R::num_pages, 1},
                                 {&R::grid_lines, 1},
                                 {&R::font_name, 20},
                                 {&R::font_size, 4},
                                 {&R::back_color, 20}});
}

} // namespace

const std::vector<SheiltaField<sheilta_head_rec>>& sheilta_head_rec::layout() {
    using R = sheilta_head_rec;
    static const std::vector<SheiltaField<R>> fields = [] {
        std::vector<SheiltaField<R>> f{
            {&R::owner, 20}, {&R::num_duv, 4}, {&R::sw_auto, 1}, {&R::kind, 20}, {&R::long_name, 50}};
        // The fields above take 95 columns, so the options fill 96-189 and the hidden flag is
        // column 190.
        appendOptions(f);
        f.insert(f.end(), {{&R::hidden, 1}, {&R::ranges, 1}, {&R::data_source, 100}});
        return f;
    }();
    return fields;
}

const std::vector<SheiltaField<sheilta_klali_rec>>& sheilta_klali_rec::layout() {
    using R = sheilta_klali_rec;
    static const std::vector<SheiltaField<R>> fields = [] {
        std::vector<SheiltaField<R>> f;
        // The options must come first, as the blank test on columns 1-94 relies on it; the kind
        // then starts at column 95.
        appendOptions(f);
        f.insert(f.end(), {{&R::kind, 20}, {&R::hidden, 1}, {&R::ranges, 1}, {&R::data_source, 100}});
        return f;
    }();
    return fields;
}

// The name is in columns 7-26 and the owner in 28-47, after the one-column status.
const std::vector<SheiltaField<sheilta_list_rec>>& sheilta_list_rec::layout() {
    using R = sheilta_list_rec;
    static const std::vector<SheiltaField<R>> fields{{&R::number, 6},  {&R::name, 20},   {&R::status, 1},
                                                     {&R::owner, 20},  {&R::num_duv, 4}, {&R::sw_auto, 1},
                                                     {&R::kind, 20},   {&R::long_name, 50}};
    return fields;
}

// The owner follows the number directly, in the columns where the list record has the name, so the
// two layouts are not interchangeable.
const std::vector<SheiltaField<sheilta_delete_rec>>& sheilta_delete_rec::layout() {
    using R = sheilta_delete_rec;
    static const std::vector<SheiltaField<R>> fields{{&R::number, 6}, {&R::owner, 20}};
    return fields;
}

} // namespace veltra
