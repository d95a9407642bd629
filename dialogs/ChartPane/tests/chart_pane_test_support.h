#pragma once
// Shared by the chart library's tests: an object made through the object
// factory, the caller's grid it reads, and every error box answered and
// kept.

#include "frm_graph_easy.h"
#include "mdl_graph.h"
#include "tipul_graph.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltra::chart_pane::testing {

class ChartPaneTest : public ::testing::Test {
protected:
    grid::FlexGrid flex;
    std::unique_ptr<QObject> graph;
    QStringList boxes;

    void SetUp() override {
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes << r.text;
            return int(msgbox::Ok);
        });
        register_ChartPane();
        graph.reset(ObjectFactory::create(QStringLiteral("ChartPane.tipul_graph")));
        ASSERT_NE(graph, nullptr);
    }
    void TearDown() override {
        graph.reset();
        delete mdl_graph::form().loaded();
        msgbox::setAnswerer({});
        veltra::testing::stopWatchingModalDialogs();
    }
    frm_graph_easy& window() { return mdl_graph::form().get(); }
};

} // namespace veltra::chart_pane::testing
