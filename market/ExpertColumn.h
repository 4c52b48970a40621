#pragma once

// The expert column "名家专栏" of the native news screens: its name and its analyst.
struct ExpertColumn {
    static constexpr const char* kTitle = "名家专栏";
    static constexpr const char* kColumnName = "金市观察 · 李文博";
    static constexpr const char* kAnalystName = "李文博";
    static constexpr const char* kBiography = "资深贵金属分析师，从业十余年，长期跟踪国际金价、美元走势与各国"
                                              "央行的黄金储备，擅长从宏观经济读懂金价。";
    static constexpr const char* kPhoto = "small_headerImage.jpg";
};
