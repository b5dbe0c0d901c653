"""Walking an application's accessibility tree through AT-SPI: shared by the desktop's checks and
the page's screen-reader suite."""


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)
